/*
 * Checks model loading from .x, .cpx and .obj files end to end. A test writes a file into a
 * project, data or program folder, loads it by name, then looks at the returned instance, the
 * cache's records and the system log. The log keeps growing through a test, so an expectation
 * either repeats the earlier lines or compares only what came after a saved copy.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "platform/gfx/mesh/mesh.h"
#include "platform/os/text.h"
#include "tests/engine/models/mesh_cache_fixture.h"

namespace {

using testsupport::XFrame;

class MeshCacheFilesTest : public zovk::test::MeshCacheFixture {
protected:
    // The bytes are copied out so that two instances can be compared by content. The root frame
    // itself must hold the mesh, since no pointer on the way is checked.
    static std::vector<uint8_t> VertexBytes(const CSkinnedModel& instance) {
        const std::span<const uint8_t> bytes = instance.m_rootFrame->meshContainer->mesh->VertexBytes();
        return {bytes.begin(), bytes.end()};
    }

    std::string Missing(const char16_t* place, const std::string& name) const {
        return "File not found (" + os::Utf16ToUtf8(folder.Wide(place)) + "\\models\\" + name + ").\n";
    }
};

TEST_F(MeshCacheFilesTest, CpxFilesLoadTheXDataBehindAnyEightByteHeader) {
    const std::string xData = SquareModel("Ship");
    WriteModel("project", "Plain.x", xData);
    const std::vector<uint8_t> expected = VertexBytes(*Load(u"Plain.x"));
    // The last header is the text an .x file itself begins with, so the loader has to skip eight
    // bytes by count, whatever they hold. The zero header is built by length because a literal
    // would end at its first zero.
    const std::string headers[] = {std::string(8, '\0'), "ABCDEFGH", std::string(8, '\xFF'), "xof 0303"};
    for (size_t i = 0; i < std::size(headers); ++i) {
        SCOPED_TRACE(i);
        const std::string name = "Packed" + std::to_string(i) + (i % 2 == 0 ? ".cpx" : ".CPX");
        WriteModel("project", name, headers[i] + xData);
        const CSkinnedModel* instance = Load(os::Utf8ToUtf16(name).c_str());
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->m_rootFrame->name, "Ship");
        EXPECT_EQ(VertexBytes(*instance), expected);
    }
}

TEST_F(MeshCacheFilesTest, ACpxFileWithNoXDataAfterItsHeaderLoadsNothing) {
    // Sizes 0, 3 and 7 end inside the header; size 8 is a whole header with nothing behind it.
    for (size_t size : {0u, 3u, 7u, 8u}) {
        SCOPED_TRACE(size);
        WriteModel("project", "Short.cpx", std::string(size, 'h'));
        EXPECT_EQ(Load(u"Short.cpx"), nullptr);
        for (const ModelFileRecord& record : cache.GetFiles()) EXPECT_EQ(record.rootFrame, nullptr);
    }
    WriteModel("project", "Short.cpx", "12345678xof 0303txt 0032\nFrame {");
    EXPECT_EQ(Load(u"Short.cpx"), nullptr);
    // Five failed loads under one name still share a single record.
    EXPECT_EQ(cache.GetFiles().size(), 1u);
}

TEST_F(MeshCacheFilesTest, AModelIsSoughtInTheProjectThenTheDataThenTheProgramFolder) {
    WriteModel("program", "Far.x", SquareModel("Far"));
    ASSERT_NE(Load(u"Far.x"), nullptr);
    EXPECT_EQ(SystemLog(), Missing(u"project", "Far.x") + Missing(u"data", "Far.x"));
    EXPECT_EQ(Load(u"Nowhere.x"), nullptr);
    // Nowhere.x is in none of the three folders, yet only the project and data misses are logged;
    // the one in the program folder adds no line.
    EXPECT_EQ(SystemLog(), Missing(u"project", "Far.x") + Missing(u"data", "Far.x") + Missing(u"project", "Nowhere.x") +
                               Missing(u"data", "Nowhere.x"));
    EXPECT_EQ(Load(nullptr), nullptr);
}

TEST_F(MeshCacheFilesTest, AnObjModelIsOneContainerUnderOneFrameNamedAfterTheFile) {
    // One face comes before usemtl and one after it, so the model needs the default material as
    // well as red.
    WriteModel("data", "Box.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nusemtl red\nf 3 2 1\n");
    const CSkinnedModel* box = Load(u"Box.obj");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_rootFrame->name, "Box.obj");
    EXPECT_EQ(box->m_rootFrame->firstChild, nullptr);
    const gfx::MeshContainer& container = *box->m_rootFrame->meshContainer;
    EXPECT_EQ(container.name, "Box.obj");
    EXPECT_EQ(container.mesh->GetNumFaces(), 2u);
    ASSERT_EQ(container.materials.size(), 2u);
    for (const gfx::Material& material : container.materials) {
        const gfx::MaterialColours& c = material.colours;
        EXPECT_EQ(material.textureFilename, "");
        EXPECT_FLOAT_EQ(c.ambient.r, 0.2f);
        EXPECT_FLOAT_EQ(c.ambient.a, 0.8f);
        EXPECT_FLOAT_EQ(c.diffuse.g, 0.8f);
        EXPECT_FLOAT_EQ(c.diffuse.a, 1.0f);
        EXPECT_FLOAT_EQ(c.specular.b, 1.0f);
        EXPECT_FLOAT_EQ(c.specular.a, 0.0f);
        EXPECT_FLOAT_EQ(c.emissive.r + c.emissive.g + c.emissive.b + c.emissive.a, 0.0f);
        EXPECT_FLOAT_EQ(c.power, 0.8f);
    }
    EXPECT_EQ(box->m_animationController, nullptr);
    WriteModel("data", "Broken.obj", "v 0 0 0\nf 1 2 3\n");
    EXPECT_EQ(Load(u"Broken.obj"), nullptr);
}

TEST_F(MeshCacheFilesTest, ADamagedModelIsNamedInTheSystemLogOnceWithItsLineOrByte) {
    const std::string square = SquareModel("Ship");
    std::string flipped = square;
    // Offset 14 is the opening brace of the mesh block, and flipping bit 0x10 turns '{' (0x7B)
    // into 'k' (0x6B).
    flipped[square.find("Mesh ShipMesh {") + 14] ^= 0x10;
    struct Case {
        const char* name;
        std::string content;
        std::string told;
    };
    const Case cases[] = {
        {"Flip.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/5 2'2/5 3/3/5\n",
         "Flip.obj, line 6, byte 40: a face corner does not name a position, texture coordinate and normal read "
         "before.\n"},
        {"Flip.x", flipped, "Flip.x, byte "},
        {"Cut.x", square.substr(0, square.size() / 2), "Cut.x, byte "},
        {"Cut.cpx", "1234", "Cut.cpx, byte 4: the file is too short for its header.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteModel("project", c.name, c.content);
        const std::string before = SystemLog();
        const std::u16string name = os::Utf8ToUtf16(c.name);
        EXPECT_EQ(Load(name.c_str()), nullptr);
        // The second load fails too but must stay silent, which the newline count below proves.
        EXPECT_EQ(Load(name.c_str()), nullptr);
        const std::string told = SystemLog().substr(before.size());
        const std::string start = "Error: Damaged file " + os::Utf16ToUtf8(folder.Wide(u"project")) + "\\models\\";
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(told.rfind(start + c.told, 0), 0u) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
    const std::string before = SystemLog();
    WriteModel("project", "Clean.x", square);
    WriteModel("project", "Clean.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl \nf 1 2 3\n");
    EXPECT_NE(Load(u"Clean.x"), nullptr);
    EXPECT_NE(Load(u"Clean.obj"), nullptr);
    EXPECT_EQ(SystemLog(), before);
}

TEST_F(MeshCacheFilesTest, TheCollisionCopiesAreMadeOnceAndHandedOutWithTheirCounts) {
    WriteModel("project", "Ship.x", SquareModel("Ship"));
    const CSkinnedModel* first = Load(u"Ship.x");
    ASSERT_NE(first->m_vertexCopy, nullptr);
    EXPECT_EQ(first->m_vertexCount, 4);
    EXPECT_EQ(first->m_faceCount, 2);
    ASSERT_EQ(first->m_indexCopy->size(), 6u);
    EXPECT_TRUE(std::all_of(first->m_indexCopy->begin(), first->m_indexCopy->end(), [](uint16_t i) { return i < 4; }));
    // A second instance gets the same pointers, not copies of its own.
    const CSkinnedModel* second = Load(u"Ship.x");
    EXPECT_EQ(second->m_vertexCopy, first->m_vertexCopy);
    EXPECT_EQ(second->m_indexCopy, first->m_indexCopy);
    EXPECT_EQ(second->m_vertexCount, 4);
    EXPECT_EQ(second->m_faceCount, 2);
}

TEST_F(MeshCacheFilesTest, AFirstMeshOf257FacesOrMoreGivesNoCopiesAndNoCounts) {
    testsupport::XMesh strip;
    strip.name = "Strip";
    // 259 points make 257 triangles. y alternates between 0 and 1 so that no three neighbours lie
    // on one line.
    for (uint32_t i = 0; i < 259; ++i)
        strip.positions.push_back({static_cast<float>(i), static_cast<float>(i % 2), 0.0f});
    for (uint32_t i = 0; i + 2 < 259; ++i) strip.faces.push_back({i, i + 1, i + 2});
    WriteModel("project", "Strip.x",
               testsupport::XText({{XFrame{"Strip", testsupport::kXIdentity, {strip}, {}}}, {}, 0}));
    for (int pass = 0; pass < 2; ++pass) {
        const CSkinnedModel* instance = Load(u"Strip.x");
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->m_vertexCopy, nullptr);
        EXPECT_EQ(instance->m_indexCopy, nullptr);
        EXPECT_EQ(instance->m_vertexCount, 0);
        EXPECT_EQ(instance->m_faceCount, 0);
        // The polygon count is still given in full; only the collision counts fall to zero.
        EXPECT_EQ(instance->m_polygonCount, 257);
    }
}

}  // namespace
