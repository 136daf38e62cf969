// What the X reader makes of the templates themselves: definitions, unknown templates,
// comments, references by name, the parts of a vertex and the kinds of animation key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/gfx/math/math_expectations.h"
#include "tests/platform/gfx/mesh/x_file_fixture.h"
#include "tests/support/x_file_writer.h"

namespace {

// A triangle of three positions; the caller adds the parts inside the mesh.
std::string Triangle(const std::string& name, const std::string& parts) {
    // The parts go in just before the mesh's closing brace, after the one face over corners 0, 1
    // and 2. Inside this namespace the function hides the fixture's type of the same name.
    return "Mesh " + name + " {\n3; 0;0;0;, 1;0;0;, 0;1;0;;\n1; 3;0,1,2;;\n" + parts + "}\n";
}

// Copies sizeof(Value) raw bytes from vertex * stride + offset, so Value must match the size and
// layout of the stored element. When the element is absent the expectation fails and a zeroed
// Value comes back, which lets the test go on without a null dereference.
template <typename Value>
Value ElementOf(const gfx::Mesh& mesh, gfx::DeclUsage usage, uint8_t index, uint32_t vertex) {
    const gfx::VertexElement* element = gfx::FindElement(mesh.GetDeclaration(), usage, index);
    EXPECT_NE(element, nullptr);
    Value value{};
    if (element != nullptr)
        std::memcpy(&value, mesh.VertexBytes().data() + vertex * mesh.GetNumBytesPerVertex() + element->offset,
                    sizeof value);
    return value;
}

TEST_F(XFileLoaderTest, DefinitionsUnknownTemplatesAndCommentsArePassedOver) {
    // The braces here are traps. Each comment holds an unmatched one, and the Marker inside the
    // frame holds a nested object, a closing brace within a string and a reference in braces.
    // Counting braces without regard to comments and strings would end the skipped object at the
    // wrong place.
    const std::string text = "xof 0303txt 0032\n"
                             "// a comment { with a brace\n"
                             "template Marker {\n <11111111-2222-3333-4444-555555555555>\n DWORD count;\n"
                             " array FLOAT values[count];\n [...]\n}\n"
                             "Header { 1; 0; 1; }\n"
                             "# another comment }\n"
                             "Frame Root {\n"
                             "  Marker { 2; 1.0, 2.0;; Nested { \"}\"; { Root } } }\n"
                             "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 7,8,9,1;; }\n" +
                             Triangle("Tri", "  Marker { 0;; }\n") + "}\n";
    ASSERT_EQ(Load(text), os::S_OK);
    EXPECT_EQ(root->name, "Root");
    // The matrix stands after the skipped Marker, so its values show that reading resumed at the
    // right token.
    ExpectMatrixNear(root->transformation, gfx::MatrixTranslation(7, 8, 9));
    ASSERT_NE(root->meshContainer, nullptr);
    EXPECT_EQ(root->meshContainer->name, "Tri");
    EXPECT_EQ(root->meshContainer->mesh->GetNumFaces(), 1u);
}

TEST_F(XFileLoaderTest, AReferenceReadsTheObjectOfThatNameAgain) {
    // The list names Blue before Red although the file defines Red first, so the materials must
    // follow the order of the references. The nested texture name has to come along with Red.
    const std::string text = "xof 0303txt 0032\n"
                             "Material Red { 1;0;0;1;; 5; 0;0;0;; 0;0;0;; TextureFilename { \"red.png\"; } }\n"
                             "Material Blue { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; }\n"
                             "Frame Root {\n" +
                             Triangle("Tri", "MeshMaterialList { 2; 1; 1;; { Blue } { Red } }\n") + "}\n";
    ASSERT_EQ(Load(text), os::S_OK);
    const gfx::MeshContainer& container = *root->meshContainer;
    ASSERT_EQ(container.materials.size(), 2u);
    EXPECT_FLOAT_EQ(container.materials[0].colours.diffuse.b, 1.0f);
    EXPECT_EQ(container.materials[1].textureFilename, "red.png");
    EXPECT_FLOAT_EQ(container.materials[1].colours.power, 5.0f);
    // The only face asks for entry 1 of the list, which is Red.
    EXPECT_EQ(container.mesh->AttributeIds()[0], 1u);
}

TEST_F(XFileLoaderTest, DigitsAloneNameAnObject) {
    // The names 7, 01 and 2 look like numbers to a tokenizer, yet they must serve as names and, in
    // braces, as a reference. They stay text: 01 keeps its leading zero.
    ASSERT_EQ(Load("xof 0303txt 0032\nMaterial 7 { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }\nFrame 01 {\n" +
                   Triangle("2", "MeshMaterialList { 1; 1; 0;; { 7 } }\n") + "}\n"),
              os::S_OK);
    EXPECT_EQ(root->name, "01");
    EXPECT_EQ(root->meshContainer->name, "2");
    EXPECT_FLOAT_EQ(root->meshContainer->materials[0].colours.diffuse.g, 1.0f);
}

TEST_F(XFileLoaderTest, MeshesOutsideAnyFrameHangFromAnUnnamedRootAboveTheFrames) {
    // The mesh comes before the frame and belongs to none. It needs a frame to hang from, so the
    // root is an extra one without a name, and Top becomes its child instead of being the root
    // itself.
    const std::string text = "xof 0303txt 0032\n" + Triangle("Loose", "") + "Frame Top { }\n";
    ASSERT_EQ(Load(text), os::S_OK);
    EXPECT_EQ(root->name, "");
    ASSERT_NE(root->meshContainer, nullptr);
    EXPECT_EQ(root->meshContainer->name, "Loose");
    ASSERT_NE(root->firstChild, nullptr);
    EXPECT_EQ(root->firstChild->name, "Top");
}

TEST_F(XFileLoaderTest, FacesPastTheMaterialListTakeItsLastEntry) {
    // Three faces but only two entries in the face list, 0 and 1. The third face repeats the last
    // entry, which gives 0, 1, 1.
    const std::string text = "xof 0303txt 0032\nFrame F {\nMesh Strip {\n4; 0;0;0;, 1;0;0;, 0;1;0;, 1;1;0;;\n"
                             "3; 3;0,1,2;, 3;1,3,2;, 3;0,2,3;;\n"
                             "MeshMaterialList { 2; 2; 0, 1;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }\n"
                             "Material { 0;0;0;1;; 0; 0;0;0;; 0;0;0;; } }\n}\n}\n";
    ASSERT_EQ(Load(text), os::S_OK);
    // Compared in face order, which here is still the order of the file.
    const auto attributes = root->meshContainer->mesh->AttributeIds();
    EXPECT_EQ(std::vector<uint32_t>(attributes.begin(), attributes.end()), (std::vector<uint32_t>{0, 1, 1}));
}

TEST_F(XFileLoaderTest, APositionWithTwoNormalsBecomesTwoVerticesSharingItsOtherParts) {
    // Corners 0 and 2 have normal 0 in the first face and normal 1 in the second.
    const std::string text = "xof 0303txt 0032\nFrame F {\nMesh Fold {\n4; 0;0;0;, 1;0;0;, 0;1;0;, 0;0;1;;\n"
                             "2; 3;0,1,2;, 3;0,2,3;;\n"
                             "MeshNormals { 2; 0;0;-1;, -1;0;0;; 2; 3;0,0,0;, 3;1,1,1;; }\n"
                             "MeshTextureCoords { 4; 0.5;0.25;, 1;0;, 0;1;, 1;1;; }\n"
                             "MeshVertexColors { 1; 0; 1;0;0;1;; }\n}\n}\n";
    ASSERT_EQ(Load(text), os::S_OK);
    const gfx::Mesh& mesh = *root->meshContainer->mesh;
    // Positions 0 and 2 each appear with two normals and positions 1 and 3 with one, so 2 + 2 + 1
    // + 1 makes 6 vertices from 4 positions.
    ASSERT_EQ(mesh.GetNumVertices(), 6u);
    const gfx::VertexElement& normal = *mesh.FindFloat3(gfx::DeclUsage::Normal);
    ExpectVec3Near(mesh.ReadFloat3(normal, mesh.GetIndex(0)), 0, 0, -1);
    ExpectVec3Near(mesh.ReadFloat3(normal, mesh.GetIndex(3)), -1, 0, 0);
    // Index 3 is the first corner of the second face, which is position 0 again but with the other
    // normal.
    const uint32_t split = mesh.GetIndex(3);
    EXPECT_NE(split, mesh.GetIndex(0));
    // Texture coordinates and colours are given once per position, so both copies of position 0
    // must carry the same ones.
    for (uint32_t vertex : {mesh.GetIndex(0), split}) {
        const gfx::Vec3 p = mesh.ReadFloat3(*mesh.FindFloat3(gfx::DeclUsage::Position), vertex);
        ExpectVec3Near(p, 0, 0, 0);
        const auto uv = ElementOf<std::array<float, 2>>(mesh, gfx::DeclUsage::TexCoord, 0, vertex);
        EXPECT_EQ(uv, (std::array<float, 2>{0.5f, 0.25f}));
        // Packed as blue, green, red, alpha.
        const auto colour = ElementOf<std::array<uint8_t, 4>>(mesh, gfx::DeclUsage::Color, 0, vertex);
        EXPECT_EQ(colour, (std::array<uint8_t, 4>{0, 0, 255, 255}));
    }
    // The colour list has a single entry, for position 0; position 1 is not in it.
    const auto white = ElementOf<std::array<uint8_t, 4>>(mesh, gfx::DeclUsage::Color, 0, mesh.GetIndex(1));
    EXPECT_EQ(white, (std::array<uint8_t, 4>{255, 255, 255, 255})) << "a vertex without a colour is white";
}

TEST_F(XFileLoaderTest, DeclDataAddsTheElementsTheMeshLayerKnowsAndPassesOverTheRest) {
    // A second texture coordinate (FLOAT2), a SHORT4 the layer has no type for, and a tangent.
    const std::string one = std::to_string(0x3F800000);
    const std::string two = std::to_string(0x40000000);
    // Each vertex takes 2 words for the FLOAT2, 2 for the SHORT4 and 3 for the tangent, and 7
    // words times 3 vertices makes 21. The unknown element must still be stepped over by its 2
    // words: in the last vertex the tangent is words 4 to 6, which are 0, 0, 1, while starting at
    // word 2 would read 0, 0, 0.
    const std::string data = "DeclData { 3; 1;0;5;1;, 7;0;5;2;, 2;0;6;0;;\n21;\n" + one + "," + two +
                             ",0,0,0,0,0, " + two + "," + one + ",0,0,0,0,0, 0,0,0,0,0,0," + one + ";; }\n";
    ASSERT_EQ(Load("xof 0303txt 0032\nFrame F {\n" + Triangle("Decl", data) + "}\n"), os::S_OK);
    const gfx::Mesh& mesh = *root->meshContainer->mesh;
    EXPECT_EQ(gfx::FindElement(mesh.GetDeclaration(), gfx::DeclUsage::TexCoord, 2), nullptr);
    // Corners are found through the index buffer, so the checks don't depend on how the loader
    // numbers its vertices.
    const std::vector<uint32_t> corners = {mesh.GetIndex(0), mesh.GetIndex(1), mesh.GetIndex(2)};
    EXPECT_EQ((ElementOf<std::array<float, 2>>(mesh, gfx::DeclUsage::TexCoord, 1, corners[0])),
              (std::array<float, 2>{1.0f, 2.0f}));
    EXPECT_EQ((ElementOf<std::array<float, 2>>(mesh, gfx::DeclUsage::TexCoord, 1, corners[1])),
              (std::array<float, 2>{2.0f, 1.0f}));
    EXPECT_EQ((ElementOf<std::array<float, 3>>(mesh, gfx::DeclUsage::Tangent, 0, corners[2])),
              (std::array<float, 3>{0.0f, 0.0f, 1.0f}));
}

TEST_F(XFileLoaderTest, ScaleAndMatrixKeysPoseTheFrame) {
    using testsupport::XKeyType;
    // One tick a second, so the keys at ticks 0 and 2 below span two seconds.
    testsupport::XScene scene{{testsupport::XFrame{"Root", testsupport::kXIdentity, {}, {}}}, {}, 1};
    // Scaled by 2 and moved to (1, 2, 3), as one matrix.
    const std::vector<float> moved = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    scene.sets = {{"Grow", {{"Root", XKeyType::Scale, {{0, {1, 1, 1}}, {2, {3, 3, 3}}}}}},
                  {"Jump", {{"Root", XKeyType::Matrix, {{0, moved}, {2, moved}}}}}};
    const std::string text = testsupport::XText(scene);
    // The same scene goes through the binary and the text reader, since both must decode each kind
    // of key alike.
    const std::vector<std::vector<uint8_t>> files = {testsupport::XBinary(scene), {text.begin(), text.end()}};
    for (const std::vector<uint8_t>& file : files) {
        ASSERT_EQ(Load(file), os::S_OK);
        // One second is midway between scale 1 and scale 3, so the frame is scaled by 2.
        ASSERT_EQ(controller->AdvanceTime(1.0), os::S_OK);
        ExpectMatrixNear(root->transformation, gfx::MatrixScaling(2, 2, 2));
        // Only track 0 is used, so the second set has to take the place of the first. Its two keys
        // hold the same matrix, which makes the expected pose the same wherever the track's time
        // stands.
        controller->SetTrackAnimationSet(0, controller->GetAnimationSet(1));
        ASSERT_EQ(controller->AdvanceTime(0.5), os::S_OK);
        ExpectMatrixNear(root->transformation, {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {1, 2, 3, 1}});
    }
}

}  // namespace
