/*
 * Feeds short OBJ texts to the mesh loader through a temporary file and checks the mesh, the
 * materials and the damage report it keeps. Load writes the text and runs Create; Mesh, Vertices
 * and Face then read the result, so they may be used only after a load that succeeded. One loader
 * serves a whole test, and each Create replaces what the one before left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/models/obj_mesh_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Eight lines: four positions, two texture coordinates and two normals. Faces count each kind from
// 1.
const char* const kCorners = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvn 0 0 -1\nvn 0 0 1\n";

class ObjMeshLoaderTest : public ::testing::Test {
protected:
    os::Result Load(const std::string& text) {
        folder.Write("model.obj", text);
        return loader.Create(nullptr, folder.Wide(u"model.obj").c_str(), true);
    }

    const gfx::Mesh& Mesh() const { return *loader.GetMesh(); }

    std::vector<ObjVertex> Vertices() const {
        std::vector<ObjVertex> out(Mesh().GetNumVertices());
        // The raw copy needs sizeof(ObjVertex) to equal the mesh's vertex size, which the first
        // test expects to be 32.
        std::memcpy(out.data(), Mesh().VertexBytes().data(), out.size() * sizeof(ObjVertex));
        return out;
    }

    // The corners of face f.
    std::vector<ObjVertex> Face(uint32_t f) const {
        // Going through the indices lets a test name a corner without knowing where its vertex is
        // stored.
        const std::vector<ObjVertex> vertices = Vertices();
        return {vertices[Mesh().GetIndex(f * 3)], vertices[Mesh().GetIndex(f * 3 + 1)],
                vertices[Mesh().GetIndex(f * 3 + 2)]};
    }

    testsupport::TempFolder folder;
    CObjMeshLoader loader;
};

TEST_F(ObjMeshLoaderTest, TheMeshHasTheFixedLayoutAnd32BitIndices) {
    ASSERT_EQ(Load(std::string(kCorners) + "f 1/1/1 2/2/1 3/1/1\n"), os::S_OK);
    EXPECT_TRUE(Mesh().Uses32BitIndices());
    EXPECT_EQ(Mesh().GetNumBytesPerVertex(), 32u);
    const gfx::VertexDeclaration& layout = Mesh().GetDeclaration();
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_EQ(layout[1].usage, gfx::DeclUsage::Normal);
    EXPECT_EQ(layout[1].offset, 12u);
    EXPECT_EQ(layout[2].usage, gfx::DeclUsage::TexCoord);
    EXPECT_EQ(layout[2].type, gfx::DeclType::Float2);
    const std::vector<ObjVertex> face = Face(0);
    EXPECT_EQ(face[1].position.x, 1.0f);
    EXPECT_EQ(face[1].texCoord.x, 1.0f);
    EXPECT_EQ(face[1].normal.z, -1.0f);
}

TEST_F(ObjMeshLoaderTest, ARepeatedCornerReusesItsVertexAndADifferentNormalMakesAnother) {
    // Corners 2/2/1 and 3/1/1 come back in the second face, which adds only 4/1/1: 3 + 1 = 4
    // vertices.
    ASSERT_EQ(Load(std::string(kCorners) + "f 1/1/1 2/2/1 3/1/1\nf 2/2/1 4/1/1 3/1/1\n"), os::S_OK);
    EXPECT_EQ(Mesh().GetNumFaces(), 2u);
    EXPECT_EQ(Mesh().GetNumVertices(), 4u);
    // The same three positions under normal 1 and then normal 2 share nothing: 3 + 3 = 6.
    ASSERT_EQ(Load(std::string(kCorners) + "f 1//1 2//1 3//1\nf 1//2 3//2 2//2\n"), os::S_OK);
    EXPECT_EQ(Mesh().GetNumVertices(), 6u);
    // Texture coordinate 1 is (0, 0), so 1/1 is the same 32 bytes as 1 alone; 2/2 is not.
    ASSERT_EQ(Load(std::string(kCorners) + "f 1 2 3\nf 1/1 2/2 3/1\nf 3 2 1\n"), os::S_OK);
    // Corners 1, 2 and 3 make three vertices and 2/2 a fourth; the last face only turns the order
    // round.
    EXPECT_EQ(Mesh().GetNumVertices(), 4u);
}

TEST_F(ObjMeshLoaderTest, AFaceOfFourCornersMakesOneTriangleOfTheFirstThree) {
    // The fourth corner, position 3, is dropped, which leaves (1, 1), (1, 0) and (0, 0).
    ASSERT_EQ(Load(std::string(kCorners) + "f 4 2 1 3\n"), os::S_OK);
    ASSERT_EQ(Mesh().GetNumFaces(), 1u);
    const std::vector<ObjVertex> face = Face(0);
    EXPECT_EQ(face[0].position.y, 1.0f);
    EXPECT_EQ(face[0].position.x, 1.0f);
    EXPECT_EQ(face[1].position.x, 1.0f);
    EXPECT_EQ(face[1].position.y, 0.0f);
    EXPECT_EQ(face[2].position.x, 0.0f);
    EXPECT_EQ(face[2].position.y, 0.0f);
}

TEST_F(ObjMeshLoaderTest, MaterialsAreNamedByUsemtlAndFacesBeforeAnyUseTheDefault) {
    // The second usemtl red selects the existing material instead of adding one. The faces have
    // ids 0, 1, 2, 1 in the file and come out sorted as 0, 1, 1, 2.
    const std::string text =
        std::string(kCorners) + "f 1 2 3\nusemtl red\nf 1 2 4\nusemtl blue\nf 2 4 3\nusemtl red\nf 1 3 4\n";
    ASSERT_EQ(Load(text), os::S_OK);
    ASSERT_EQ(loader.GetNumMaterials(), 3);
    EXPECT_EQ(std::u16string(loader.GetMaterial(0)->name), u"default");
    EXPECT_EQ(std::u16string(loader.GetMaterial(1)->name), u"red");
    EXPECT_EQ(std::u16string(loader.GetMaterial(2)->name), u"blue");
    EXPECT_EQ(loader.GetMaterial(3), nullptr);
    EXPECT_EQ(std::vector<uint32_t>(Mesh().AttributeIds().begin(), Mesh().AttributeIds().end()),
              (std::vector<uint32_t>{0, 1, 1, 2}));
    const auto table = Mesh().GetAttributeTable();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].faceCount, 2u);
    // The second red face came last in the file.
    EXPECT_EQ(Face(2)[2].position.x, 1.0f);
    EXPECT_EQ(Face(2)[2].position.y, 1.0f);
    // Both red faces end in position 4, so the middle corner tells them apart: position 3 with y 1
    // here, position 2 with y 0 in the first. Sorting thus keeps the file's order within a
    // material.
    EXPECT_EQ(Face(2)[1].position.y, 1.0f);
}

TEST_F(ObjMeshLoaderTest, EveryMaterialKeepsTheDefaultColours) {
    // looks.mtl is never written, yet the load succeeds. The loop covers both the default material
    // and shiny.
    ASSERT_EQ(Load(std::string(kCorners) + "mtllib looks.mtl\nusemtl shiny\nf 1 2 3\n"), os::S_OK);
    for (int i = 0; i < loader.GetNumMaterials(); ++i) {
        const ObjMaterial& material = *loader.GetMaterial(i);
        EXPECT_FLOAT_EQ(material.ambient.y, 0.2f);
        EXPECT_FLOAT_EQ(material.diffuse.z, 0.8f);
        EXPECT_FLOAT_EQ(material.specular.x, 1.0f);
        EXPECT_EQ(material.shininess, 0);
        EXPECT_FLOAT_EQ(material.alpha, 1.0f);
        EXPECT_FALSE(material.specularEnabled);
        EXPECT_EQ(material.textureFilename[0], u'\0');
    }
}

TEST_F(ObjMeshLoaderTest, CommentsUnknownKeywordsLibrariesAndLineEndsChangeNothing) {
    ASSERT_EQ(Load(std::string(kCorners) + "f 1/1/1 2/2/1 3/1/1\n"), os::S_OK);
    const std::vector<ObjVertex> plain = Vertices();
    // The comment holds a face that would name position 9, and the last line is a position behind
    // 2000 spaces with no line end. No face uses that position, so it adds no vertex.
    const std::string noisy = "# a comment f 9 9 9\r\nmtllib missing.mtl\r\no thing\r\ng group\r\ns 1\r\n" +
                              std::string(kCorners) + "\t f  1/1/1\t2/2/1 3/1/1  # trailing\r\n" +
                              std::string(2000, ' ') + "v 7 7 7";
    ASSERT_EQ(Load(noisy), os::S_OK);
    const std::vector<ObjVertex> noisyVertices = Vertices();
    ASSERT_EQ(noisyVertices.size(), plain.size());
    EXPECT_EQ(std::memcmp(noisyVertices.data(), plain.data(), plain.size() * sizeof(ObjVertex)), 0);
}

TEST_F(ObjMeshLoaderTest, LinesThatDoNotReadOrIndicesThatNameNothingAreRefused) {
    // 5 is beyond the four positions of kCorners, and 3 beyond its two texture coordinates or
    // normals. Values out of range are refused too, such as 1e99, which no float can hold.
    const char* const bad[] = {
        "f 0 1 2",       "f -1 1 2", "f 1 2 5",     "f 1/3 2/1 3/1", "f 1//3 2//1 3//1", "f 1 2",
        "f 1/1/1/1 2 3", "f 1/ 2 3", "f 1//1/ 2 3", "f a b c",       "f 1.5 2 3",        "f 99999999999999999999 1 2",
        "v 1 2",         "vt 0.5",   "vn 1 x 2",    "v 1 2 e3",      "v 1 2 +-3",        "v nan 1 2",
        "vt inf 1",      "v 1e99 1 2",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        // A good face follows each bad line, so a loader that merely skipped the bad one would
        // produce a mesh and fail here.
        EXPECT_EQ(Load(std::string(kCorners) + line + "\nf 1 2 3\n"), os::E_FAIL);
        EXPECT_EQ(loader.GetMesh(), nullptr);
    }
}

TEST_F(ObjMeshLoaderTest, EachValueIsTheLongestNumberStartingItsWordAndTheRestOfTheLineIsPassedOver) {
    struct Case {
        const char* line;
        gfx::Vec3 position;
    };
    // Reading stops where the number can no longer go on: 3.1+e2 gives 3.1, 7e gives 7 because no
    // digits follow the e, 2,5 gives 2 and 0x10 gives 0. Words after the third are ignored. A word
    // must still start with a number, so e3 is refused in the test above.
    const Case cases[] = {
        {"v 1e+2 2.e+1 3.1+e2", {100.0f, 20.0f, 3.1f}},
        {"v +1 -.5 7e", {1.0f, -0.5f, 7.0f}},
        {"v 1abc 2,5 3/4", {1.0f, 2.0f, 3.0f}},
        {"v 0x10 1.5.5 2 9 junk", {0.0f, 1.5f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(Load(std::string(c.line) + "\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), os::S_OK);
        const ObjVertex first = Face(0)[0];
        EXPECT_FLOAT_EQ(first.position.x, c.position.x);
        EXPECT_FLOAT_EQ(first.position.y, c.position.y);
        EXPECT_FLOAT_EQ(first.position.z, c.position.z);
    }
    ASSERT_EQ(Load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt .25e1x 5e-1\nvn 0 0 1e0;\nf 1/1/1 2/1/1 3/1/1\n"), os::S_OK);
    EXPECT_FLOAT_EQ(Face(0)[0].texCoord.x, 2.5f);
    EXPECT_FLOAT_EQ(Face(0)[0].texCoord.y, 0.5f);
    EXPECT_FLOAT_EQ(Face(0)[0].normal.z, 1.0f);
}

TEST_F(ObjMeshLoaderTest, AUsemtlWithoutANameSelectsTheMaterialOfTheEmptyName) {
    // A space, a tab or nothing after usemtl means the same empty name, so these lines all select
    // material 1. Material 0 is the default, present though no face uses it.
    const std::string text = std::string(kCorners) +
                             "usemtl \nf 1 2 3\nf 2 4 3\nusemtl red\nf 1 2 4\nusemtl\t\r\nf 1 3 4\nusemtl\n";
    ASSERT_EQ(Load(text), os::S_OK);
    ASSERT_EQ(loader.GetNumMaterials(), 3);
    EXPECT_EQ(std::u16string(loader.GetMaterial(1)->name), u"");
    EXPECT_EQ(std::u16string(loader.GetMaterial(2)->name), u"red");
    EXPECT_EQ(Mesh().GetNumFaces(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(Mesh().AttributeIds().begin(), Mesh().AttributeIds().end()),
              (std::vector<uint32_t>{1, 1, 1, 2}));
    EXPECT_EQ(loader.GetDamage(), std::nullopt);
}

TEST_F(ObjMeshLoaderTest, ALineThatStopsTheReadingIsKeptWithItsLineByteAndFault) {
    struct Case {
        std::string text;
        // Counted from 1; 0 when no single line is at fault.
        size_t line;
        // Counted from 0, to the start of the faulty line.
        size_t byte;
        const char* what;
    };
    const std::string corners(kCorners);
    const size_t cornerLines = 8;
    const Case cases[] = {
        {corners + "f 1/1/5 2'2/5 3/3/5\n", cornerLines + 1, corners.size(),
         "a face corner does not name a position, texture coordinate and normal read before"},
        {corners + "f 1 2 3\r\nf 1 2\n", cornerLines + 2, corners.size() + 9, "a face has fewer than three corners"},
        {"v 0 0 0\nv 0 0\n", 2, 8, "a position does not read as three numbers"},
        {"# only\nvt x 1\n", 2, 7, "a texture coordinate does not read as two numbers"},
        {"vn 1 2 q\n", 1, 0, "a normal does not read as three numbers"},
        {corners + "usemtl a\n", 0, corners.size() + 9, "the file holds no face"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(os::Failed(Load(c.text)));
        ASSERT_TRUE(loader.GetDamage().has_value());
        EXPECT_EQ(loader.GetDamage()->line, c.line);
        EXPECT_EQ(loader.GetDamage()->byte, c.byte);
        EXPECT_EQ(loader.GetDamage()->what, c.what);
    }
    // A load that succeeds clears the damage left by the failed one before it.
    ASSERT_EQ(Load(corners + "f 1 2 3\n"), os::S_OK);
    EXPECT_EQ(loader.GetDamage(), std::nullopt);
}

TEST_F(ObjMeshLoaderTest, AMissingFileOrOneWithoutFacesGivesNoMesh) {
    EXPECT_EQ(loader.Create(nullptr, folder.Wide(u"none.obj").c_str(), false), os::E_FAIL);
    EXPECT_EQ(loader.GetMesh(), nullptr);
    // Every line of kCorners reads well, but without a face the load still fails.
    EXPECT_TRUE(os::Failed(Load(kCorners)));
    EXPECT_EQ(loader.GetMesh(), nullptr);
}

TEST_F(ObjMeshLoaderTest, CreatingAgainReplacesAndDestroyEmpties) {
    ASSERT_EQ(Load(std::string(kCorners) + "usemtl a\nf 1 2 3\n"), os::S_OK);
    ASSERT_EQ(Load(std::string(kCorners) + "f 1 2 3\nf 2 4 3\n"), os::S_OK);
    // Material a of the first file is gone and only the default remains; Destroy below removes
    // even that.
    EXPECT_EQ(loader.GetNumMaterials(), 1);
    EXPECT_EQ(Mesh().GetNumFaces(), 2u);
    loader.Destroy();
    EXPECT_EQ(loader.GetMesh(), nullptr);
    EXPECT_EQ(loader.GetNumMaterials(), 0);
}

}  // namespace
