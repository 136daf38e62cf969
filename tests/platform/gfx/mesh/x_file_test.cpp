/*
 * Checks the loader against scenes described in code: the frame tree, mesh data, materials, skins,
 * animation, refusals and clean-up. Most tests write a scene as text, pass it to the fixture's
 * Load and inspect root and controller, which the fixture gives back afterwards. Tests that need a
 * second tree or a failing allocator call the loader directly with an allocator of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_skin_info.h"
#include "platform/gfx/mesh/x_file.h"
#include "tests/platform/gfx/math/math_expectations.h"
#include "tests/platform/gfx/mesh/x_file_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_file_writer.h"

namespace {

using testsupport::XFrame;
using testsupport::XMaterial;
using testsupport::XMesh;
using testsupport::XScene;

// The square of two materials: face 0 (0 3 2) takes material 1, face 1 (0 2 1) material 0.
XScene TwoMaterialSquare() {
    XMesh square = testsupport::XSquare("Square");
    XMaterial red;
    red.faceColour = {1.0f, 0.0f, 0.0f, 1.0f};
    red.power = 8.0f;
    red.specular = {0.5f, 0.5f, 0.5f};
    red.texture = "red.png";
    XMaterial blue;
    blue.faceColour = {0.0f, 0.0f, 1.0f, 0.5f};
    blue.emissive = {0.1f, 0.2f, 0.3f};
    square.materials = {red, blue};
    // Crossed on purpose with the order of the faces, so that reading attributes and faces in the
    // same order by mistake would not pass.
    square.faceMaterials = {1, 0};
    XFrame child{"Child", testsupport::kXIdentity, {square}, {}};
    // Elements 12, 13 and 14 of a transform are its x, y and z translation.
    child.transform[14] = 5.0f;
    XFrame root{"Root", testsupport::kXIdentity, {}, {child}};
    root.transform[12] = 1.0f;
    root.transform[13] = 2.0f;
    // No animation sets and a tick rate of 0; the animation tests fill these in on their own copy.
    return {{root}, {}, 0};
}

TEST_F(XFileLoaderTest, FramesKeepTheirNamesTransformsAndTree) {
    ASSERT_EQ(Load(testsupport::XText(TwoMaterialSquare())), os::S_OK);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Root");
    EXPECT_EQ(root->sibling, nullptr);
    EXPECT_EQ(root->meshContainer, nullptr);
    ExpectMatrixNear(root->transformation, gfx::MatrixTranslation(1, 2, 0));
    const gfx::Frame* child = root->firstChild;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name, "Child");
    // The transform is relative to the parent: the child reads (0, 0, 5), not (1, 2, 5) with the
    // root's move added.
    ExpectMatrixNear(child->transformation, gfx::MatrixTranslation(0, 0, 5));
    // A file without animation sets loads successfully and leaves the controller null.
    EXPECT_EQ(controller, nullptr);
}

TEST_F(XFileLoaderTest, AMeshKeepsTheFilesCoordinatesWindingAndMaterials) {
    ASSERT_EQ(Load(testsupport::XText(TwoMaterialSquare())), os::S_OK);
    const gfx::MeshContainer* container = root->firstChild->meshContainer;
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name, "Square");
    EXPECT_EQ(container->next, nullptr);
    const gfx::Mesh& mesh = *container->mesh;
    // Four corners are far within the reach of 16-bit indices.
    EXPECT_FALSE(mesh.Uses32BitIndices());
    EXPECT_EQ(mesh.GetNumFaces(), 2u);
    // Attribute 0 belongs to the file's second face, corners 0, 2, 1. The corners are compared in
    // order, so a flipped winding or a changed first corner fails here.
    EXPECT_EQ(Triangles(mesh, 0), (std::vector<Triangle>{{{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}}}}));
    EXPECT_EQ(Triangles(mesh, 1), (std::vector<Triangle>{{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}}}));
    const gfx::VertexElement* normal = mesh.FindFloat3(gfx::DeclUsage::Normal);
    const gfx::VertexElement* texCoord = gfx::FindElement(mesh.GetDeclaration(), gfx::DeclUsage::TexCoord, 0);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(texCoord, nullptr);
    EXPECT_EQ(texCoord->type, gfx::DeclType::Float2);
    // Each vertex is checked against its own position, so the loader may number the vertices as it
    // likes.
    for (uint32_t v = 0; v < mesh.GetNumVertices(); ++v) {
        ExpectVec3Near(mesh.ReadFloat3(*normal, v), 0, 0, -1);
        const gfx::Vec3 p = mesh.ReadFloat3(*mesh.FindFloat3(gfx::DeclUsage::Position), v);
        float uv[2];
        // The element is found at vertex * stride + offset in the raw vertex bytes.
        std::memcpy(uv, mesh.VertexBytes().data() + v * mesh.GetNumBytesPerVertex() + texCoord->offset, sizeof uv);
        // The square's rows of texture run down as y goes up.
        EXPECT_FLOAT_EQ(uv[0], p.x);
        // The corner (0, 1) has v = 0 and the corner (0, 0) has v = 1.
        EXPECT_FLOAT_EQ(uv[1], 1.0f - p.y);
    }
    ASSERT_EQ(container->materials.size(), 2u);
    const gfx::Material& red = container->materials[0];
    EXPECT_EQ(red.textureFilename, "red.png");
    EXPECT_FLOAT_EQ(red.colours.diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(red.colours.diffuse.b, 0.0f);
    EXPECT_FLOAT_EQ(red.colours.power, 8.0f);
    EXPECT_FLOAT_EQ(red.colours.specular.g, 0.5f);
    const gfx::Material& blue = container->materials[1];
    EXPECT_EQ(blue.textureFilename, "");
    EXPECT_FLOAT_EQ(blue.colours.diffuse.b, 1.0f);
    EXPECT_FLOAT_EQ(blue.colours.diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(blue.colours.emissive.g, 0.2f);
    // Effects run parallel to the materials: one entry each, with an empty file name where the
    // material names no effect.
    ASSERT_EQ(container->effects.size(), 2u);
    EXPECT_EQ(container->effects[0].effectFilename, "");
    // One entry for each edge of each triangle: 2 faces times 3.
    EXPECT_EQ(container->adjacency.size(), 6u);
    EXPECT_EQ(container->skinInfo, nullptr);
}

TEST_F(XFileLoaderTest, AFourCornerFaceBecomesTwoTrianglesFromItsFirstCorner) {
    XMesh quad;
    quad.name = "Quad";
    quad.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // The fan starts at corner 0: corners 0, 1, 2, 3 become the triangles 0, 1, 2 and 0, 2, 3,
    // which keeps the winding of the face.
    quad.faces = {{0, 1, 2, 3}};
    ASSERT_EQ(Load(testsupport::XText({{XFrame{"F", testsupport::kXIdentity, {quad}, {}}}, {}, 0})), os::S_OK);
    const gfx::Mesh& mesh = *root->meshContainer->mesh;
    EXPECT_EQ(Triangles(mesh, 0),
              (std::vector<Triangle>{{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}}, {{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}}}}));
    // This mesh has no normals in the file, and the loader does not make any up.
    EXPECT_EQ(mesh.FindFloat3(gfx::DeclUsage::Normal), nullptr);
    EXPECT_TRUE(root->meshContainer->materials.empty()) << "the allocator gives a mesh without materials its own";
}

TEST_F(XFileLoaderTest, SkinWeightsBecomeTheContainersSkinInformation) {
    XMesh body = testsupport::XSquare("Body");
    testsupport::XSkinWeights weights{"Bone", {2, 3}, {1.0f, 0.5f}, testsupport::kXIdentity};
    // Element 13 is the y translation, so the offset matrix moves by -1 along y.
    weights.offset[13] = -1.0f;
    body.skin = {weights};
    XFrame bone{"Bone", testsupport::kXIdentity, {}, {}};
    ASSERT_EQ(Load(testsupport::XText({{XFrame{"Root", testsupport::kXIdentity, {body}, {bone}}}, {}, 0})), os::S_OK);
    const gfx::MeshContainer& container = *root->meshContainer;
    ASSERT_NE(container.skinInfo, nullptr);
    const gfx::SkinInfo& skin = *container.skinInfo;
    ASSERT_EQ(skin.GetNumBones(), 1u);
    EXPECT_STREQ(skin.GetBoneName(0), "Bone");
    ExpectMatrixNear(*skin.GetBoneOffsetMatrix(0), gfx::MatrixTranslation(0, -1, 0));
    // Vertex 3 at (0, 1) becomes 10 with weight 0.5, and vertex 2 at (1, 1) becomes 11 with weight
    // 1. Sorting puts them in the opposite order to the file.
    EXPECT_EQ(WeightedCorners(container, 0), (std::vector<std::pair<float, float>>{{10.0f, 0.5f}, {11.0f, 1.0f}}));
}

TEST_F(XFileLoaderTest, AnimationSetsPlayThroughTheController) {
    XScene scene = TwoMaterialSquare();
    // At 100 ticks a second the last key of Slide falls at one second. Still has a single key and
    // animates the other frame.
    scene.sets = {{"Slide", {{"Child", testsupport::XKeyType::Translation, {{0, {0, 0, 0}}, {100, {0, 0, 10}}}}}},
                  {"Still", {{"Root", testsupport::XKeyType::Translation, {{0, {3, 3, 3}}}}}}};
    scene.ticksPerSecond = 100;
    ASSERT_EQ(Load(testsupport::XText(scene)), os::S_OK);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetNumAnimationOutputs(), 2u);
    ASSERT_EQ(controller->GetNumAnimationSets(), 2u);
    EXPECT_EQ(controller->GetAnimationSet(0)->GetName(), "Slide");
    EXPECT_EQ(controller->GetAnimationSet(1)->GetName(), "Still");
    EXPECT_DOUBLE_EQ(controller->GetAnimationSet(0)->GetPeriod(), 1.0);
    // Loading puts the first set on track 0, so AdvanceTime plays Slide without further setup.
    EXPECT_EQ(controller->GetTrackAnimationSet(0), controller->GetAnimationSet(0));
    EXPECT_EQ(controller->GetMaxNumTracks(), 2u);
    ASSERT_EQ(controller->AdvanceTime(0.25), os::S_OK);
    // A quarter of a second is tick 25 of 100, a quarter of the way to z = 10. The animated pose
    // replaces the frame's own z of 5 and is not added to it.
    ExpectMatrixNear(root->firstChild->transformation, gfx::MatrixTranslation(0, 0, 2.5f));
    // The root keeps the transform from the file, because Still would move it to (3, 3, 3) but is
    // not the set being played.
    ExpectMatrixNear(root->transformation, gfx::MatrixTranslation(1, 2, 0));
}

TEST_F(XFileLoaderTest, WithoutATickRateKeysCountIn4800ths) {
    XScene scene = TwoMaterialSquare();
    // The scene's tick rate stays 0, so the default applies: 2400 ticks / 4800 a second = 0.5
    // seconds.
    scene.sets = {{"Slide", {{"Child", testsupport::XKeyType::Translation, {{0, {0, 0, 0}}, {2400, {0, 0, 1}}}}}}};
    ASSERT_EQ(Load(testsupport::XText(scene)), os::S_OK);
    ASSERT_NE(controller, nullptr);
    EXPECT_DOUBLE_EQ(controller->GetAnimationSet(0)->GetPeriod(), 0.5);
}

TEST_F(XFileLoaderTest, ABinaryFileLoadsLikeItsText) {
    const XScene scene = TwoMaterialSquare();
    ASSERT_EQ(Load(testsupport::XText(scene)), os::S_OK);
    // This refers into the fixture's tree. Another call to Load would destroy it, so the binary
    // copy is loaded beside it with a separate allocator and root.
    const gfx::Mesh& text = *root->firstChild->meshContainer->mesh;
    FrameAllocatorDouble otherAllocator;
    gfx::Frame* binaryRoot = nullptr;
    ASSERT_EQ(gfx::LoadMeshHierarchyFromXInMemory(testsupport::XBinary(scene), gfx::kMeshManaged, nullptr,
                                                  otherAllocator, &binaryRoot, nullptr),
              os::S_OK);
    const gfx::MeshContainer& binary = *binaryRoot->firstChild->meshContainer;
    EXPECT_EQ(binaryRoot->firstChild->name, "Child");
    // Equal bytes mean the same vertex layout, the same order and the same values, not just the
    // same shape.
    EXPECT_TRUE(std::ranges::equal(binary.mesh->VertexBytes(), text.VertexBytes()));
    EXPECT_EQ(Triangles(*binary.mesh, 1), Triangles(text, 1));
    EXPECT_EQ(binary.materials[0].textureFilename, "red.png");
    // The fixture knows nothing of this second tree, so it is given back here, to the allocator
    // that made it.
    gfx::FrameDestroy(binaryRoot, otherAllocator);
}

TEST_F(XFileLoaderTest, SeveralTopFramesAreSiblings) {
    const XFrame a{"A", testsupport::kXIdentity, {}, {}};
    const XFrame b{"B", testsupport::kXIdentity, {}, {}};
    const XFrame c{"C", testsupport::kXIdentity, {testsupport::XSquare("S")}, {}};
    ASSERT_EQ(Load(testsupport::XText({{a, b, c}, {}, 0})), os::S_OK);
    std::vector<std::string> names;
    // Top-level frames form a chain from root through sibling, in the order of the file.
    for (const gfx::Frame* frame = root; frame != nullptr; frame = frame->sibling) names.push_back(frame->name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(XFileLoaderTest, WhatIsNoXFileIsRefused) {
    const std::string notX = "solid cube\nfacet normal 0 0 1\nendsolid\n";
    EXPECT_EQ(Load(notX), os::D3DXERR_INVALIDDATA);
    // A good header followed by an object that never closes is refused too, as are a header cut
    // short and an empty input.
    EXPECT_EQ(Load("xof 0303txt 0032\nFrame {"), os::D3DXERR_INVALIDDATA);
    EXPECT_EQ(Load("xof "), os::D3DXERR_INVALIDDATA);
    EXPECT_EQ(Load(""), os::D3DXERR_INVALIDDATA);
    // None of the refused loads may leave a partly built tree behind in root.
    EXPECT_EQ(root, nullptr);
    testsupport::TempFolder folder;
    // A missing file has its own result code, distinct from the one for bad contents.
    EXPECT_EQ(gfx::LoadMeshHierarchyFromX(folder.Wide(u"missing.x"), 0, nullptr, allocator, &root, &controller),
              os::ERROR_FILE_NOT_FOUND);
}

TEST_F(XFileLoaderTest, AnAllocatorFailureHandsBackEverythingMadeSoFar) {
    const std::string text = testsupport::XText(TwoMaterialSquare());
    // The scene asks the allocator for two frames and one mesh container, so the loop lets each of
    // the three fail in turn, from nothing built yet to almost everything built.
    for (int failAt = 1; failAt <= 3; ++failAt) {
        SCOPED_TRACE(failAt);
        FrameAllocatorDouble failing;
        failing.failAt = failAt;
        gfx::Frame* made = nullptr;
        EXPECT_EQ(gfx::LoadMeshHierarchyFromXInMemory(Bytes(text), 0, nullptr, failing, &made, nullptr),
                  os::E_OUTOFMEMORY);
        // The caller gets no tree and so has nothing to destroy; the count of zero below shows
        // that the loader itself gave back what it had made.
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(failing.live, 0);
    }
}

TEST_F(XFileLoaderTest, AFileOnDiskIsFoundWhateverTheCaseOfItsPath) {
    testsupport::TempFolder folder;
    // Written with one spelling and separator and opened with another, so the lookup has to match
    // the names without regard to case and accept backslashes.
    folder.Write("Models/Square.x", testsupport::XText(TwoMaterialSquare()));
    // This goes past the fixture's Load and its Unload, which is fine only because root is still
    // null here; TearDown then gives the tree back.
    ASSERT_EQ(gfx::LoadMeshHierarchyFromX(folder.Wide(u"models\\SQUARE.X"), 0, nullptr, allocator, &root, nullptr),
              os::S_OK);
    EXPECT_EQ(root->name, "Root");
}

}  // namespace
