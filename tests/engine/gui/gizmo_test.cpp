/*
 * Gizmos are made and removed through a GUI manager here, to check its five slots, the vectors a
 * gizmo starts from, and what it takes and gives back. The two-dimensional kind holds two
 * textures, followed by their reference counts; the other kind holds fourteen models, followed by
 * the live instances in the mesh cache. The fixture points the global mesh cache and asset link at
 * its own members before a gizmo is added. Messages in the system log show a refused gizmo or a
 * handle given back wrongly.
 */
#include "engine/gui/gui_gizmo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/texture.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/toolkit_links/toolkit_assets.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace {

// Gizmos of the manager over the null device, their assets in the program folder where the build
// writes them, their handle models from a mesh cache of the test's.
class Gizmo : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(), kProgram.c_str());
        g_pMeshCache = &meshes;
        g_pToolkitAssetLink = &assets;
    }

    // The manager ends first, because gizmos it still holds give their handles back to the mesh
    // cache, which must not have been released by then. Some tests have already ended the manager
    // or removed their gizmos, so Terminate also runs with nothing left to do.
    void TearDown() override {
        manager.Terminate();
        meshes.ReleaseAll();
        GraphicsFixture::TearDown();
    }

    // The cache's list can hold null entries, so its size alone does not tell how many models are
    // in use.
    size_t LiveInstances() const {
        size_t live = 0;
        for (const CSkinnedModel* instance : meshes.GetInstances()) live += instance != nullptr ? 1 : 0;
        return live;
    }

    const std::u16string kProgram = os::Utf8ToUtf16(ZOVK_PROGRAM_DIR);
    // Declared before the manager, the cache and the assets are destroyed after it.
    CMeshCache meshes;
    CToolkitAssets assets;
    CDXGUIManager manager;
};

TEST_F(Gizmo, TheSixthIsRefusedWithItsMessageAndARemovedOnesSlotIsTakenNext) {
    CDXGizmo* made[5] = {};
    for (CDXGizmo*& gizmo : made) {
        gizmo = manager.AddGizmo(nullptr, nullptr, nullptr, 0, kGizmo2D);
        ASSERT_NE(gizmo, nullptr);
    }
    EXPECT_EQ(manager.AddGizmo(nullptr, nullptr, nullptr, 0, kGizmo2D), nullptr);
    EXPECT_NE(SystemLog().find("Error: Unable to allocate Gizmo.\n"), std::string::npos);
    // The slot is left null and the later gizmos keep their places. With the other four taken,
    // slot 2 is the only one the next gizmo can get.
    manager.RemoveGizmo(made[2]);
    EXPECT_EQ(manager.GetGizmos()[2], nullptr);
    CDXGizmo* again = manager.AddGizmo(nullptr, nullptr, nullptr, 0, kGizmo2D);
    EXPECT_EQ(manager.GetGizmos()[2], again);
    // This one lives on the stack and was never added, so the manager must leave it alone and not
    // delete it.
    CDXGizmo stranger;
    manager.RemoveGizmo(&stranger);
    manager.RemoveGizmo(nullptr);
    EXPECT_EQ(manager.GetGizmos()[0], made[0]);
}

TEST_F(Gizmo, TheVectorsGivenAreItsCurrentAndStartValuesAndOneNotGivenStaysAtRest) {
    const CVector3 position(1.0f, 2.0f, 3.0f);
    const CVector3 scale(2.0f, 2.0f, 0.5f);
    CDXGizmo* gizmo = manager.AddGizmo(&position, nullptr, &scale, 7, kGizmo2D);
    ASSERT_NE(gizmo, nullptr);
    EXPECT_EQ(gizmo->m_mode, 7);
    EXPECT_EQ(gizmo->m_visible, 1);
    EXPECT_EQ(gizmo->m_position.y, 2.0f);
    EXPECT_EQ(gizmo->m_startPosition.z, 3.0f);
    EXPECT_EQ(gizmo->m_scale.z, 0.5f);
    EXPECT_EQ(gizmo->m_startScale.x, 2.0f);
    // No rotation was passed, so both its current and its start value are zero.
    EXPECT_EQ(gizmo->m_rotation.x, 0.0f);
    EXPECT_EQ(gizmo->m_startRotation.y, 0.0f);
    EXPECT_EQ(gizmo->m_workValues[1], 0);
}

TEST_F(Gizmo, TheTwoDimensionalGizmoCutsItsElevenPartsFromItsTwoPicturesAndGivesThemBackOnce) {
    CDXGizmo* gizmo = manager.AddGizmo(nullptr, nullptr, nullptr, 0, kGizmo2D);
    ASSERT_NE(gizmo, nullptr);
    ASSERT_NE(gizmo->m_movePicture, nullptr);
    ASSERT_NE(gizmo->m_scalePicture, nullptr);
    EXPECT_EQ(gizmo->m_movePicture->GetWidth(), 80u);
    EXPECT_EQ(gizmo->m_handleInfo, nullptr);
    // The first five rows are cut from the move picture and the last six from the scale picture.
    // Rows 0 and 5 differ only in the bottom, 78 against 79, so the two sets cannot share one
    // table.
    const struct {
        int32_t left, right, top, bottom;
    } table[kGizmoPictureParts] = {{3, 16, 66, 78},  {19, 74, 65, 73}, {9, 17, 6, 62},   {19, 74, 56, 64},
                                   {0, 8, 6, 62},    {3, 16, 66, 79},  {19, 74, 65, 73}, {9, 17, 6, 62},
                                   {19, 74, 56, 64}, {0, 8, 6, 62},    {20, 72, 1, 53}};
    for (int part = 0; part < kGizmoPictureParts; ++part) {
        const CSpriteFrame& frame = gizmo->m_parts[part];
        const gfx::Rect& rect = frame.GetSourceRect();
        EXPECT_EQ(rect.left, table[part].left) << part;
        EXPECT_EQ(rect.right, table[part].right) << part;
        EXPECT_EQ(rect.top, table[part].top) << part;
        EXPECT_EQ(rect.bottom, table[part].bottom) << part;
        EXPECT_EQ(frame.GetTexture(), part < 5 ? gizmo->m_movePicture : gizmo->m_scalePicture) << part;
        EXPECT_EQ(frame.GetColour(), 0xFFFFFFFFu);
        EXPECT_EQ(frame.GetLayer(), 1);
        EXPECT_EQ(frame.GetScaleX(), 1.0f);
    }
    // The pointer is kept aside because Destroy clears the member, and the count is read through
    // it afterwards.
    CTexture* move = gizmo->m_movePicture;
    EXPECT_EQ(move->GetRefCount(), 1);
    gizmo->Destroy();
    EXPECT_EQ(move->GetRefCount(), 0);
    EXPECT_EQ(gizmo->m_movePicture, nullptr);
    // A second time finds nothing left to give back.
    gizmo->Destroy();
    // Removing a gizmo that was already destroyed must leave the count at 0 and not take it below.
    manager.RemoveGizmo(gizmo);
    EXPECT_EQ(move->GetRefCount(), 0);
}

TEST_F(Gizmo, TheThreeDimensionalGizmoTakesItsFourteenHandlesFromTheMeshCacheWithOneModelInformation) {
    // Set before the gizmo is added, since the model information takes its main effect index from
    // this global.
    g_LightingEffectIndex = 3;
    CDXGizmo* gizmo = manager.AddGizmo(nullptr, nullptr, nullptr, 1, 1);
    ASSERT_NE(gizmo, nullptr);
    ASSERT_NE(gizmo->m_handleInfo, nullptr);
    EXPECT_EQ(gizmo->m_handleInfo->m_id, kGizmoModelId);
    EXPECT_EQ(std::u16string(gizmo->m_handleInfo->m_modelFileName), u"GUI\\MoveX.x");
    EXPECT_EQ(gizmo->m_handleInfo->m_mainEffectIndex, 3);
    EXPECT_EQ(gizmo->m_movePicture, nullptr);
    // Two arrays of seven handles make the fourteen. They share one model information, which names
    // only the MoveX file, while the cache holds fourteen files.
    for (ModelInstance* const* handles : {gizmo->m_moveHandles, gizmo->m_scaleHandles}) {
        for (int i = 0; i < kGizmoHandleCount; ++i) {
            auto* model = dynamic_cast<CSkinnedModel*>(handles[i]);
            ASSERT_NE(model, nullptr) << i;
            EXPECT_EQ(model->m_modelInfo, gizmo->m_handleInfo);
            EXPECT_EQ(model->m_modelInfoId, kGizmoModelId);
        }
    }
    EXPECT_EQ(LiveInstances(), 14u);
    EXPECT_EQ(meshes.GetFiles().size(), 14u);
    manager.RemoveGizmo(gizmo);
    EXPECT_EQ(LiveInstances(), 0u);
    // This message would mean that a handle was given back twice.
    EXPECT_EQ(SystemLog().find("Mesh already released."), std::string::npos);
}

// The editor's tag pane keeps its gizmo across rebuilds, so the manager's end is where it goes.
TEST_F(Gizmo, AGizmoStillHeldAtTheManagersEndGivesItsHandlesBack) {
    ASSERT_NE(manager.AddGizmo(nullptr, nullptr, nullptr, 1, 1), nullptr);
    EXPECT_EQ(LiveInstances(), 14u);
    manager.Terminate();
    EXPECT_EQ(LiveInstances(), 0u);
}

TEST_F(Gizmo, AGizmoWhoseAssetsAreMissingHoldsNothingAndGoesSafely) {
    // This replaces the program folder from SetUp, so neither the pictures nor the handle models
    // can be found.
    SetAssetFolders(nullptr, nullptr, folder.Wide(u"empty").c_str());
    for (int32_t kind : {kGizmo2D, 1}) {
        CDXGizmo* gizmo = manager.AddGizmo(nullptr, nullptr, nullptr, 0, kind);
        ASSERT_NE(gizmo, nullptr);
        EXPECT_EQ(gizmo->m_movePicture, nullptr);
        EXPECT_EQ(gizmo->m_moveHandles[0], nullptr);
        EXPECT_EQ(gizmo->m_scaleHandles[6], nullptr);
        manager.RemoveGizmo(gizmo);
    }
    // The null handles must not be passed to the mesh cache on removal, which would log this
    // message.
    EXPECT_EQ(SystemLog().find("Mesh is NULL."), std::string::npos);
}

}  // namespace
