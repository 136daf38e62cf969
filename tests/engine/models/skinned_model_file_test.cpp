/*
 * Drives CSkinnedModel::Load with .x and .obj files written into the fixture's project and data
 * folders, then inspects the frames, containers, counts and system log it leaves. A direct load
 * fills the instance alone, and a second load replaces the first, while an instance handed out by
 * the mesh cache refuses to be reloaded. Failures are told apart by result code and by the last
 * line logged. The final test skips Load: it builds a hierarchy by hand to see how material effect
 * files are found, compiled and, where that fails, replaced by a shared effect when rendering.
 */
#include <cstring>
#include <string>
#include <vector>

#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/shared_effect_table.h"
#include "engine/models/model_render_state.h"
#include "engine/models/obj_mesh_file.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/null/null_device.h"
#include "tests/engine/model_test_parts.h"
#include "tests/engine/models/mesh_cache_fixture.h"

namespace {

using testsupport::XFrame;
using zovk::test::MaterialStrip;
using zovk::test::SmallBackBuffer;

// One triangle wound both ways. The first face comes before any usemtl line and the second after
// one, which is why the loaded container has two materials.
constexpr const char* kBoxObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nusemtl red\nf 3 2 1\n";

class SkinnedModelLoad : public zovk::test::MeshCacheFixture {
protected:
    // Builds the path as the log prints it, so rest needs backslashes too.
    std::string Path(const char16_t* place, const std::string& rest) const {
        return os::Utf16ToUtf8(folder.Wide(place)) + "\\" + rest;
    }
};

TEST_F(SkinnedModelLoad, AnXFileIsLoadedIntoTheInstanceAloneWithoutCopies) {
    // One frame holding one square, whose two triangles give the polygon count of 2. The last key
    // is at 100 and the scene's closing value is 100 as well, so the animation period comes out as
    // 1.0.
    testsupport::XScene scene{
        {XFrame{"Ship", testsupport::kXIdentity, {testsupport::XSquare("Hull")}, {}}},
        {{"Bob", {{"Ship", testsupport::XKeyType::Translation, {{0, {0, 0, 0}}, {100, {0, 1, 0}}}}}}},
        100};
    WriteModel("project", "Ship.x", testsupport::XText(scene));
    CSkinnedModel model;
    ASSERT_EQ(model.Load(u"Ship.x", 0), os::S_OK);
    ASSERT_NE(model.m_rootFrame, nullptr);
    EXPECT_EQ(model.m_rootFrame->name, "Ship");
    EXPECT_EQ(model.m_containerCount, 1);
    EXPECT_EQ(model.m_containerNames[0], "Hull");
    EXPECT_EQ(model.m_polygonCount, 2);
    EXPECT_TRUE(model.m_boundingBoxValid);
    EXPECT_EQ(model.m_vertexCopy, nullptr);
    EXPECT_EQ(model.m_vertexCount, 0);
    EXPECT_EQ(model.m_textureMipLevels, 0);
    // No file index and an empty cache list together show that the load went round the mesh cache.
    EXPECT_EQ(model.m_fileIndex, -1);
    EXPECT_EQ(model.m_objLoader, nullptr);
    ASSERT_NE(model.m_animationController, nullptr);
    EXPECT_DOUBLE_EQ(model.GetAnimationPeriod(0), 1.0);
    EXPECT_TRUE(cache.GetFiles().empty());
    EXPECT_EQ(SystemLog(), "");
}

TEST_F(SkinnedModelLoad, AnObjFileKeepsItsLoaderUntilTheNextLoad) {
    WriteModel("data", "Box.obj", kBoxObj);
    WriteModel("data", "Ship.x", SquareModel("Ship"));
    CSkinnedModel model;
    ASSERT_EQ(model.Load(u"Box.obj", 1), os::S_OK);
    ASSERT_NE(model.m_objLoader, nullptr);
    ASSERT_NE(model.m_objLoader->GetMesh(), nullptr);
    // The OBJ text names neither a frame nor a mesh, so both take the file's name.
    EXPECT_EQ(model.m_rootFrame->name, "Box.obj");
    EXPECT_EQ(model.m_containerNames[0], "Box.obj");
    EXPECT_EQ(model.m_containerMaterialCounts[0], 2);
    // The container draws from a mesh of its own, not from the one the loader still holds.
    EXPECT_NE(model.m_rootFrame->meshContainer->mesh, model.m_objLoader->GetMesh());
    EXPECT_EQ(model.m_animationController, nullptr);
    // Loading over a filled instance must drop the OBJ loader and start counting again; otherwise
    // the square would become container 2 and the old material count of 2 would remain.
    ASSERT_EQ(model.Load(u"Ship.x", 1), os::S_OK);
    EXPECT_EQ(model.m_objLoader, nullptr);
    EXPECT_EQ(model.m_containerCount, 1) << "the containers are numbered afresh";
    EXPECT_EQ(model.m_containerNames[0], "ShipMesh");
    EXPECT_EQ(model.m_containerMaterialCounts[0], 1);
    EXPECT_EQ(model.m_polygonCount, 2);
    model.Destroy();
    EXPECT_EQ(model.m_rootFrame, nullptr);
}

TEST_F(SkinnedModelLoad, FailuresAreReportedAndLeaveTheInstanceEmpty) {
    // The face asks for vertices 1 to 3, but only one is defined.
    WriteModel("project", "Broken.obj", "v 0 0 0\nf 1 2 3\n");
    WriteModel("project", "Bad.x", "not an X file");
    testsupport::XMesh skinned = testsupport::XSquare("Skin");
    // The mesh parses, but its bone names a frame that the hierarchy lacks, as Body is the only
    // one. The load therefore gets past the hierarchy and stops at the bone step, which has a
    // report of its own.
    skinned.skin = {{"Ghost", {0, 1, 2, 3}, {1, 1, 1, 1}, testsupport::kXIdentity}};
    WriteModel("project", "Boneless.x",
               testsupport::XText({{XFrame{"Body", testsupport::kXIdentity, {skinned}, {}}}, {}, 0}));
    struct Case {
        const char16_t* file;
        os::Result expected;
        const char* report;
    };
    const Case cases[] = {
        {u"Broken.obj", os::E_FAIL, "Error: Load Mesh Hierarchy  E_FAIL\n"},
        {u"Bad.x", os::D3DXERR_INVALIDDATA, "Error: Load Mesh Hierarchy  D3DXERR_INVALIDDATA\n"},
        {u"Boneless.x", os::E_FAIL, "Error: Set up Bone Matrix Pointers  E_FAIL\n"},
        {u"Nowhere.x", os::ERROR_FILE_NOT_FOUND, "Error: Load Mesh Hierarchy  ERROR_FILE_NOT_FOUND\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(os::Utf16ToUtf8(c.file));
        CSkinnedModel model;
        EXPECT_EQ(model.Load(c.file, 1), c.expected);
        // The log keeps growing from case to case, so only its end belongs to this load.
        EXPECT_TRUE(SystemLog().ends_with(c.report)) << SystemLog();
        // Holds for Boneless.x too, where a hierarchy had been read before the bone step failed.
        EXPECT_EQ(model.m_rootFrame, nullptr);
        EXPECT_EQ(model.m_objLoader, nullptr);
        EXPECT_EQ(model.m_containerCount, 0);
    }
}

TEST_F(SkinnedModelLoad, AnInstanceOfTheMeshCacheKeepsItsSharedHierarchy) {
    WriteModel("project", "Ship.x", SquareModel("Ship"));
    WriteModel("project", "Rock.x", SquareModel("Rock"));
    CSkinnedModel* instance = Load(u"Ship.x");
    ASSERT_NE(instance, nullptr);
    // The instance uses the root frame held by the cache's file entry, so replacing it here would
    // pull the hierarchy from under that entry. Rock.x does exist, so the refusal isn't about a
    // missing file.
    EXPECT_EQ(instance->Load(u"Rock.x", 1), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(instance->m_rootFrame, File(0).rootFrame);
    EXPECT_EQ(instance->m_rootFrame->name, "Ship");
}

// Declares a single parameter that the engine fills, so the mask expected below is exactly one
// flag.
constexpr const char* kShinyEffect = "float4 colourMaterialDiffuse;\ntechnique Main { pass P0 {} }\n";

TEST_F(SkinnedModelLoad, MaterialEffectsComeFromFxFilesAndOnesThatFailLeaveTheSharedChoice) {
    folder.Write("project/fx/Shiny.fx", kShinyEffect);
    folder.Write("data/fx/Broken.fx", "float4 ;;; technique");
    gfx::NullDevice device(gfx::Caps{}, SmallBackBuffer());
    CModelHierarchyAllocator allocator;
    CSkinnedModel model;
    ASSERT_EQ(allocator.CreateFrame("Root", &model.m_rootFrame), os::S_OK);
    gfx::Mesh* mesh = MaterialStrip(3);
    // One effect that compiles, one that is found but does not compile, and one that is nowhere.
    // The materials take them in this order.
    const std::vector<gfx::EffectInstance> effects = {{"Shiny.fx", {}}, {"Broken.fx", {}}, {"Missing.fx", {}}};
    ASSERT_EQ(allocator.CreateMeshContainer("Mesh", mesh, std::vector<gfx::Material>(3), effects, {}, nullptr,
                                            &model.m_rootFrame->meshContainer),
              os::S_OK);
    // The container keeps its own reference, so the mesh is still there for the draws below.
    mesh->Release();
    // Effect indices count from 1, so entry 1 of the table is the effect that m_mainEffectIndex =
    // 2 selects.
    ASSERT_EQ(gfx::CreateEffectFromText(&device, kShinyEffect, "shared.fx", g_SharedEffects[1].m_effect, nullptr),
              os::S_OK);
    CModelInfo info(4);
    info.m_mainEffectIndex = 2;
    model.m_modelInfo = &info;

    model.SetupMeshContainers(&device, model.m_rootFrame, false);
    ASSERT_NE(model.m_materialEffects[0][0], nullptr);
    EXPECT_EQ(model.m_materialEffects[0][0]->GetDevice(), &device);
    EXPECT_EQ(model.m_materialMasks[0][0].materialAndScene, kAutoMaterialDiffuse);
    EXPECT_EQ(model.m_materialEffects[0][1], nullptr);
    EXPECT_EQ(model.m_materialEffects[0][2], nullptr);
    // The log gives the full path for a file that was found, but only the bare name for
    // Missing.fx, which has no path to show.
    const std::string broken = Path(u"data", "fx\\Broken.fx");
    const std::string log = SystemLog();
    EXPECT_NE(log.find("Compiler output from " + broken + ":\n" + broken + "("), std::string::npos) << log;
    EXPECT_NE(log.find("Error: Unable to create effect " + broken + " from file.  E_FAIL\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: Unable to create effect Missing.fx from file.  ERROR_FILE_NOT_FOUND\n"),
              std::string::npos)
        << log;

    ASSERT_EQ(device.BeginScene(), os::S_OK);
    model.Render(&device);
    // Material 0 uses its own effect. Materials 1 and 2 have none and fall back to the shared one,
    // making three draws in all.
    EXPECT_EQ(model.m_materialEffects[0][0]->GetActivity().begins, 1u);
    EXPECT_EQ(g_SharedEffects[1].m_effect->GetActivity().begins, 2u) << "materials 1 and 2";
    EXPECT_EQ(device.GetCounters().draws, 3u);
    model.Destroy();
    // info is declared after model and so destroyed before it; detaching it keeps the model from
    // holding a dead pointer. The shared table is global and its effect was made with the local
    // device, so it is emptied before the device goes.
    model.m_modelInfo = nullptr;
    ClearSharedEffects();
}

}  // namespace
