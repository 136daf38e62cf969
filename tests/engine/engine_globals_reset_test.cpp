/*
 * Checks that ResetEngineGlobals puts the engine's global state back to its start values.
 * ChangeEveryKind first gives globals of many sorts, such as pointers, arrays, flags and matrices,
 * a value that differs from the start, and the first test reads them again after the reset. The
 * other tests check that the reset does not delete what a pointer aimed at, and that it drops the
 * folders and callbacks set from outside. Both halves of the first test must be kept in step: a
 * global changed in one needs its check in the other.
 */
#include "engine/engine_globals_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "basics/asset_folders.h"
#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "basics/frame_time.h"
#include "engine/camera/camera_globals.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/input/input_globals.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/models/models_globals.h"
#include "engine/render/render_globals.h"
#include "platform/framework/timing.h"
#include "platform/os/contained_folders.h"

namespace {

// Taken before any test runs: the values are constant-initialised, so these see them as at start.
const std::array<float, 4> kStartBackgroundColour = {BackgroundColour[0], BackgroundColour[1], BackgroundColour[2],
                                                     BackgroundColour[3]};

// An address for a pointer global that the reset must forget without touching.
template <typename T>
T* StandIn() {
    // A static lives until the program ends, so the address stays valid after the call. Each type
    // T has one such object.
    static T standIn{};
    return &standIn;
}

void ChangeEveryKind() {
    // An int lies behind this pointer, not a CInputManager. The pointer may be compared or
    // overwritten, but a reset that deleted it or called through it would go wrong.
    g_pInputManager = reinterpret_cast<CInputManager*>(StandIn<int>());
    g_SkinningPalette.resize(3);
    g_pCameraTarget = StandIn<CVector3>();
    g_MouseState.pressX = 7;
    // The last slot is changed, so a reset loop that stops short of the end is caught. The shared
    // effects below are treated the same way.
    g_TouchSlots[kTouchSlotCount - 1].state = 2;
    g_TiltValues[2] = 9.0f;
    g_TiltInUse = true;
    RenderPassFlags = 0x30;
    InverseViewMatrix.m[3][0] = 4.0f;
    SkipNextFrame = true;
    SkyBoxEffect = reinterpret_cast<gfx::Effect*>(&RenderPassFlags);
    SceneCleared = true;
    std::fill(std::begin(BackgroundColour), std::end(BackgroundColour), 1.0f);
    LevelTargetHeight = 48;
    g_ModelRenderState.passNumber = 2;
    g_RenderTargetChains[2].next = 1;
    g_PostProcessScene.passes = 3;
    g_pLightManager = reinterpret_cast<CLightManager*>(StandIn<int>());
    TextScaleRenderTarget = reinterpret_cast<CRenderTarget*>(StandIn<int>());
    CameraEye = CVector3(1.0f, 2.0f, 3.0f);
    CurrentSpriteSpace = 1;
    SpriteDepthOffset = 0.5f;
    FontLineHeight = 12;
    g_pModelInfoManager = reinterpret_cast<CModelInfoManager*>(StandIn<int>());
    g_SharedEffects[kSharedEffectCapacity - 1].m_alpha = true;
}

TEST(EngineGlobalsReset, PutsEveryKindOfGlobalBackAsAtStart) {
    ChangeEveryKind();
    ResetEngineGlobals();
    EXPECT_EQ(g_pInputManager, nullptr);
    EXPECT_TRUE(g_SkinningPalette.empty());
    // Clearing the vector would leave the room for its three entries. A capacity of zero shows
    // that the storage was given back too.
    EXPECT_EQ(g_SkinningPalette.capacity(), 0u);
    EXPECT_EQ(g_pCameraTarget, nullptr);
    EXPECT_EQ(g_MouseState.pressX, 0);
    EXPECT_EQ(g_TouchSlots[kTouchSlotCount - 1].state, 0);
    EXPECT_EQ(g_TiltValues[2], 0.0f);
    EXPECT_FALSE(g_TiltInUse);
    EXPECT_EQ(RenderPassFlags, 0);
    EXPECT_EQ(InverseViewMatrix.m[3][0], 0.0f);
    // The start value of this matrix is not all zeros, so filling it with zero bytes would fail
    // here.
    EXPECT_EQ(InverseViewMatrix.m[3][3], 1.0f);
    EXPECT_FALSE(SkipNextFrame);
    EXPECT_EQ(SkyBoxEffect, nullptr);
    EXPECT_FALSE(SceneCleared);
    EXPECT_TRUE(std::equal(std::begin(BackgroundColour), std::end(BackgroundColour), kStartBackgroundColour.begin()));
    EXPECT_EQ(LevelTargetHeight, 0);
    EXPECT_EQ(g_ModelRenderState.passNumber, kMainRenderPass);
    EXPECT_EQ(g_RenderTargetChains[2].next, 0);
    // This flag starts as true, so the chains cannot be reset by zeroing them either.
    EXPECT_TRUE(g_RenderTargetChains[2].firstRender);
    EXPECT_EQ(g_PostProcessScene.passes, 0);
    EXPECT_EQ(g_pLightManager, nullptr);
    EXPECT_EQ(TextScaleRenderTarget, nullptr);
    EXPECT_EQ(CameraEye.x, 0.0f);
    EXPECT_EQ(CurrentSpriteSpace, 0);
    EXPECT_EQ(SpriteDepthOffset, 0.0f);
    EXPECT_EQ(FontLineHeight, 0);
    EXPECT_EQ(g_pModelInfoManager, nullptr);
    EXPECT_FALSE(g_SharedEffects[kSharedEffectCapacity - 1].m_alpha);
}

TEST(EngineGlobalsReset, LeavesWhatThePointersPointedToToItsMaker) {
    // The test keeps its own pointer, because the reset clears the global without deleting the
    // log. Whoever made the log still has to delete it.
    CErrorLog* const log = new CErrorLog;
    g_pErrorLog = log;
    ResetEngineGlobals();
    EXPECT_EQ(g_pErrorLog, nullptr);
    // Reading the log after the reset would touch freed memory if the reset had deleted it.
    EXPECT_EQ(log->GetErrorCount(), 0) << "still alive";
    delete log;
}

TEST(EngineGlobalsReset, ForgetsWhatTheHigherFloorsHandedDown) {
    SetAssetFolders(u"/games/raid\\", u"/games/data\\", u"/games/program\\");
    SetThumbnailCacheFolder(u"/games/thumbs\\");
    SetFrameTimeSource([] { return 2.5f; });
    SetGuiInputSource({.mouse = [] { return GuiMouse{.left = true, .x = 3}; },
                       .isKeyDown = [](int32_t) { return true; }});
    // From /games/raid the two steps up lead to /secret, outside the project folder. Asserting
    // this before the reset shows that the later false comes from the forgotten folder and not
    // from a path that never counted as climbing out.
    ASSERT_TRUE(os::ClimbsOutOfItsFolder("/games/raid/../../secret"));
    ResetEngineGlobals();
    EXPECT_FALSE(HaveAssetFolders());
    EXPECT_EQ(std::u16string(AssetFolderPath(AssetFolder::Project)), u"");
    EXPECT_EQ(std::u16string(ThumbnailCacheFolder()), u"");
    EXPECT_FALSE(os::ClimbsOutOfItsFolder("/games/raid/../../secret")) << "the platform's copy went too";
    // With the 2.5 second source gone, the frame time comes from the framework's timer again.
    EXPECT_EQ(GetFrameTime(), framework::GetElapsedTime());
    // The source set above reported a pressed button and every key down, so a false here and below
    // means that it is no longer asked.
    EXPECT_FALSE(GetGuiMouse().left);
    EXPECT_FALSE(IsGuiKeyDown(1));
}

}  // namespace
