/*
 * Runs whole frames of the game's update with a fixed frame time and checks what each frame
 * changes: the clocks, micro pause and slow motion, audio pausing, the crash trail, the editor
 * pages, ambient light and the physics step. The fixture creates a device, a game and a stub game
 * state, and RunFrames drives them as the main loop would. Nearly everything is observed through
 * globals, so tests that point a global at their own objects mostly clear it again before they
 * end. FrameCounter serves as the sign that a frame got past its early exits.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "basics/error_context.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/models/model_render_state.h"
#include "engine/models/models_globals.h"
#include "engine/physics/physics_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "game/game_state.h"
#include "game/level/level_map.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/render_step.h"
#include "platform/framework/timing.h"
#include "platform/physics/actor.h"
#include "platform/physics/scene.h"
#include "platform/physics/sdk.h"
#include "platform/physics/shape.h"
#include "tests/flow/game_fixture.h"
#include "tests/flow/editor_link/recording_editor_link.h"

namespace {

// Slightly under 1/60 s. The expected times below are worked out from it.
constexpr float kFrame = 0.01665f;

// A game state that holds only the mode, which the tests set directly. Everything else does
// nothing, and GetBehaviour answers null.
class ModeOnly : public GameState {
public:
    int32_t GetMode() const override { return mode; }
    void SetMode(int32_t value) override { mode = value; }
    void SetCompletionFlags(int32_t) override {}
    void ActivateObject(int32_t) override {}
    void DeactivateObject(int32_t) override {}
    void RespawnPlayer(Player&) override {}
    BehaviourInstance* GetBehaviour(BehaviourSlot) const override { return nullptr; }
    void SetSlowMotion(float, float) override {}
    void SetMicroPause(float) override {}

    int32_t mode = ModeNumber(GameMode::Play);
};

// A page whose update answers as told, or throws.
class Page : public CEditorPage {
public:
    explicit Page(int answer) : m_answer(answer) {}
    bool Update() override {
        // -1 throws, 1 answers true and 0 answers false.
        if (m_answer < 0) throw std::runtime_error("page broke");
        return m_answer == 1;
    }

private:
    int m_answer;
};

class FrameUpdate : public zovk::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The frame clock runs with a device.
        ASSERT_EQ(framework::CreateDevice(0, true, 64, 48, {}, {}), os::S_OK);
        g_pBaseGame = new CBaseGame;
        EditorModeFlag = false;
        // The global borrows a member of the fixture, so TearDown clears it before the base class
        // takes the game down.
        g_pGameState = &state;
        // With a constant frame time the results do not depend on how fast the machine runs the
        // test.
        framework::SetConstantFrameTime(true, kFrame);
    }
    void TearDown() override {
        g_pGameState = nullptr;
        GameFixture::TearDown();
    }

    // One frame at the game's fixed frame time, as the main loop runs it.
    static void RunFrames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            framework::Render3DEnvironment();
            g_pBaseGame->Update();
        }
    }
    // The trail a crash in the frame would report.
    std::string Trail() {
        // Emptied first, so the returned text holds this report alone even when a test asks for
        // the trail twice.
        debugger.clear();
        LogException();
        ClearReportedFlags();
        return debugger;
    }

    ModeOnly state;
};

// A frame is frozen if pause time is left when it starts. With 0.02 the first frame leaves
// 0.00335, the second goes below zero and the third runs, which makes two frozen frames. Slow
// motion stretches the pause: 0.01 at half speed loses 0.008325 a frame and also takes two. A
// scale of zero must not be applied to the countdown, or the pause would never end.
TEST_F(FrameUpdate, AMicroPauseFreezesEveryFrameThatStartsWithTimeLeftEvenUnderASlowMotionOfSpeedZero) {
    const struct {
        float microPause;
        float slowMotionTime;
        float slowMotionScale;
        int frozenFrames;
    } cases[] = {
        {0.02f, 0.0f, 1.0f, 2},
        {kFrame, 0.0f, 1.0f, 1},
        {0.03f, 5.0f, 0.0f, 2},
        {0.01f, 5.0f, 0.5f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.microPause);
        FrameCounter = 0;
        g_pBaseGame->MicroPauseTime = c.microPause;
        g_pBaseGame->SetSlowMotion(c.slowMotionTime, c.slowMotionScale);
        RunFrames(c.frozenFrames);
        EXPECT_EQ(FrameCounter, 0) << "nothing past the audio pause runs while frozen";
        EXPECT_LE(g_pBaseGame->MicroPauseTime, 0.0f);
        RunFrames();
        EXPECT_EQ(FrameCounter, 1);
        // Removes this row's slow motion before the next row sets its own.
        g_pBaseGame->ResetTimeEffects();
    }
}

// The first frame is frozen and takes the pause from 0.001 to -0.01565. The second finds it used
// up and resets the pause and the slow motion together, which is why exact values can be compared.
TEST_F(FrameUpdate, TheFrameAfterAPauseEndsEveryTimeEffect) {
    g_pBaseGame->MicroPauseTime = 0.001f;
    RunFrames(2);
    EXPECT_EQ(g_pBaseGame->MicroPauseTime, 0.0f);
    EXPECT_EQ(g_pBaseGame->SlowMotionTime, 0.0f);
    EXPECT_EQ(g_pBaseGame->SlowMotionScale, 1.0f);
}

// With two seconds or more left the scale stays as set, as the rows with 3.0 and 2.0 show. The
// remaining time falls by the unscaled frame, otherwise a slow motion of scale 0 would never run
// out.
TEST_F(FrameUpdate, SlowMotionEasesBackOnlyInItsLastTwoSecondsCountedInRealTime) {
    const struct {
        float timeLeftAfterTheFrame;
        float scale;
        float expected;
    } cases[] = {{0.5f, 0.5f, 1.25f}, {3.0f, 0.5f, 0.5f}, {1.0f, 0.0f, 1.0f}, {2.0f, 0.25f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeLeftAfterTheFrame);
        // One frame is added because the update takes it off again, which leaves exactly the row's
        // time.
        g_pBaseGame->SetSlowMotion(c.timeLeftAfterTheFrame + kFrame, c.scale);
        RunFrames();
        EXPECT_NEAR(g_pBaseGame->SlowMotionTime, c.timeLeftAfterTheFrame, 1e-5f) << "real time, not scaled";
        EXPECT_NEAR(g_pBaseGame->SlowMotionScale, c.expected, 1e-4f);
    }
}

// Three frames at half speed advance both clocks by 1.5 frames. Pausing the timer holds only
// GameTime; AbsoluteTime and the frame counter go on.
TEST_F(FrameUpdate, TheClocksAdvanceByTheScaledFrameAndTheGameClockStopsWhilePaused) {
    const struct {
        bool timerPaused;
        float slowMotionScale;
        float gameTime;
        float absoluteTime;
    } cases[] = {
        {false, 1.0f, 3 * kFrame, 3 * kFrame},
        {true, 1.0f, 0.0f, 3 * kFrame},
        {false, 0.5f, 1.5f * kFrame, 1.5f * kFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slowMotionScale);
        GameTime = AbsoluteTime = 0.0f;
        FrameCounter = 0;
        IsTimerPaused = c.timerPaused;
        // Ten seconds keep the slow motion well clear of its last two seconds, so the scale is
        // constant over the three frames.
        g_pBaseGame->SetSlowMotion(c.slowMotionScale < 1.0f ? 10.0f : 0.0f, c.slowMotionScale);
        RunFrames(3);
        EXPECT_NEAR(GameTime, c.gameTime, 1e-6f);
        EXPECT_NEAR(AbsoluteTime, c.absoluteTime, 1e-6f);
        EXPECT_EQ(FrameCounter, 3);
    }
}

// Two frames use up the guard, and the third shows that it stops at 0 and does not go negative.
TEST_F(FrameUpdate, TheFramesAfterADeviceChangeCountDownToZeroAndTheLevelEditorFlagIsSet) {
    DeviceResetGuard = 2;
    RunFrames(3);
    EXPECT_EQ(DeviceResetGuard, 0);
    EXPECT_TRUE(LevelEditorCurrent);
}

// The rows share one audio manager and alternate between paused and playing, so resuming is
// checked as well as pausing. The last row is frozen by a micro pause and still expects paused
// audio, because the audio step comes before the frozen frame's early exit.
TEST_F(FrameUpdate, AudioPausesOnThePausePageOrAPausedFrameworkAndResumesOtherwise) {
    g_pAudioManager = new CAudioManager;
    const struct {
        int32_t mode;
        bool frameworkPaused;
        bool frozen;
        bool paused;
    } cases[] = {
        {ModeNumber(GameMode::Pause), false, false, true}, {ModeNumber(GameMode::Play), false, false, false},
        {ModeNumber(GameMode::Menu), true, false, true},   {ModeNumber(GameMode::Menu), false, false, false},
        {ModeNumber(GameMode::Pause), false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        state.mode = c.mode;
        framework::Pause(c.frameworkPaused, false);
        g_pBaseGame->MicroPauseTime = c.frozen ? 1.0f : 0.0f;
        RunFrames();
        EXPECT_EQ(g_pAudioManager->IsPaused(), c.paused);
    }
    framework::Pause(false, false);
    delete g_pAudioManager;
    g_pAudioManager = nullptr;
}

// A complete frame must leave its closing steps in the trail, while a frozen one must show the
// audio step as the latest.
TEST_F(FrameUpdate, ACrashReportNamesTheLastStepOfTheFrame) {
    RunFrames();
    const std::string played = Trail();
    EXPECT_NE(played.find("Context: test Line:"), std::string::npos) << played;
    EXPECT_NE(played.find("CBaseGame::Update End of Frame"), std::string::npos) << played;
    EXPECT_NE(played.find("CBaseGame::Update End of BaseGame Update"), std::string::npos) << played;

    g_pBaseGame->MicroPauseTime = 1.0f;
    RunFrames();
    const std::string frozen = Trail();
    // The trail lists the newest step first, so the first match is the last step reached.
    // Searching for the audio step anywhere would prove nothing, since the complete frame before
    // it passed that step too.
    const size_t newest = frozen.find("CBaseGame::Update ");
    ASSERT_NE(newest, std::string::npos) << frozen;
    EXPECT_EQ(frozen.compare(newest, 40, "CBaseGame::Update Pause or UnPause audio"), 0)
        << "the frozen frame ended at the audio step: " << frozen;
}

// No key is held during the test, so an ordinary frame clears the latch. A frozen frame ends
// before that step and leaves it set.
TEST_F(FrameUpdate, TheEscapeLatchIsClearedWhileEscapeIsUpExceptInAFrozenFrame) {
    CDXGUIManager manager;
    g_pDXGUIManager = &manager;
    manager.LatchEscape();
    g_pBaseGame->MicroPauseTime = 1.0f;
    RunFrames();
    EXPECT_TRUE(manager.IsEscapeLatched());
    // The one second pause is far from used up after one frame, so it is ended by hand to let the
    // next frame run.
    g_pBaseGame->ResetTimeEffects();
    RunFrames();
    EXPECT_FALSE(manager.IsEscapeLatched());
    g_pDXGUIManager = nullptr;
}

// A page that answers false stops the frame before the counter, and one that answers true lets it
// continue. A page that throws is logged and the frame still continues, so one broken page does
// not stop the update. Slow motion set before the frame is back at 1 after it.
TEST_F(FrameUpdate, InEditorModeTheCurrentPageDecidesWhetherTheGamePartRuns) {
    const struct {
        int answer;
        int32_t framesRun;
        bool logged;
    } cases[] = {{0, 0, false}, {1, 1, false}, {-1, 1, true}};
    CDXGUIManager manager;
    g_pDXGUIManager = &manager;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EditorModeFlag = true;
        g_EditorPages.current = 3;
        g_EditorPages.pages[3] = new Page(c.answer);
        FrameCounter = 0;
        g_pBaseGame->SetSlowMotion(5.0f, 0.5f);
        RunFrames();
        EXPECT_EQ(g_pBaseGame->SlowMotionScale, 1.0f) << "no slow motion in editor mode";
        EXPECT_EQ(FrameCounter, c.framesRun);
        EXPECT_EQ(SystemLog().find("Language Exception: page broke") != std::string::npos, c.logged);
        // The test owns the page, and its slot is emptied so that the next frame cannot reach a
        // deleted object.
        delete g_EditorPages.pages[3];
        g_EditorPages.pages[3] = nullptr;
    }
    EditorModeFlag = false;
    g_pDXGUIManager = nullptr;
}

// The link records calls in order. Outside editor mode it must get none; in editor mode the
// choosers are updated, and with a level container present the changed panes are rebuilt before
// them.
TEST_F(FrameUpdate, TheEditorFloorsPanesAndChoosersUpdateInEditorModeOnly) {
    zovk::test::RecordingEditorLink editor;
    g_pEditorLink = &editor;
    RunFrames();
    EXPECT_TRUE(editor.calls.empty());
    EditorModeFlag = true;
    RunFrames();
    EditorModeFlag = false;
    EXPECT_EQ(editor.calls, std::vector<std::string>{"update choosers"});

    // With the level container on its page, its panes are rebuilt where a section changed.
    CNewLevelEditor container;
    g_EditorPages.pages[kLevelEditorPage] = &container;
    // Forgets the earlier frame's calls, so the comparison covers this frame alone.
    editor.calls.clear();
    EditorModeFlag = true;
    RunFrames();
    EditorModeFlag = false;
    g_EditorPages.pages[kLevelEditorPage] = nullptr;
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"rebuild changed panes", "update choosers"}));
    EXPECT_EQ(editor.levels, &container);
}

// Elements 0 and 3 of the level's colour arrive as x and w of the render state. Once the container
// is gone, an editor frame sets the intensity to 0, even though the current page answers false and
// holds back the game part.
TEST_F(FrameUpdate, TheCurrentLevelLightsTheSceneWithItsAmbientAndNoPageTwoTurnsItOffInTheEditor) {
    auto* container = new CNewLevelEditor;
    g_EditorPages.pages[kLevelEditorPage] = container;
    container->CreateDefaultLevelMap();
    CLevelMap& level = *container->GetCurrentLevel();
    level.m_settings.ambientColour[0] = 0.25f;
    level.m_settings.ambientColour[3] = 0.5f;
    level.m_settings.ambientIntensity = 0.75f;
    RunFrames();
    EXPECT_FLOAT_EQ(g_ModelRenderState.ambientColour.x, 0.25f);
    EXPECT_FLOAT_EQ(g_ModelRenderState.ambientColour.w, 0.5f);
    EXPECT_FLOAT_EQ(g_ModelRenderState.ambientIntensity, 0.75f);

    delete container;
    g_EditorPages.pages[kLevelEditorPage] = nullptr;
    EditorModeFlag = true;
    g_EditorPages.current = 3;
    g_EditorPages.pages[3] = new Page(0);
    RunFrames();
    EXPECT_FLOAT_EQ(g_ModelRenderState.ambientIntensity, 0.0f);
    delete g_EditorPages.pages[3];
    g_EditorPages.pages[3] = nullptr;
    EditorModeFlag = false;
}

// The measured frame rate is still 0 here, so a step length derived from it would be endless. The
// update has to fall back on the fixed frame time.
TEST_F(FrameUpdate, BeforeTheFrameRateIsMeasuredThePhysicsStepsAsLongAsTheSetFrame) {
    ASSERT_EQ(framework::GetFPS(), 0.0f) << "no second has passed";
    physics::SDK* sdk = physics::CreateSDK(physics::kSDKVersion, {});
    PhysicsScene = sdk->CreateScene({{0.0f, -10.0f, 0.0f}});
    physics::ActorDesc desc;
    desc.shapes.push_back(physics::SphereShape(0.5f));
    desc.globalPose.translation = {0.0f, 0.0f, 0.0f};
    // The body lets the ball move under gravity; the shape alone would stay in place.
    desc.body = physics::BodyDesc{};
    physics::Actor* ball = PhysicsScene->CreateActor(desc);
    ASSERT_NE(ball, nullptr);

    RunFrames(3);
    const float drop = -ball->GetGlobalPosition().y;
    EXPECT_GT(drop, 0.0f) << "the scene was stepped";
    // Velocity grows before each move, so three steps fall 10 * (1/60)^2 * (1 + 2 + 3), about
    // 0.017. The limit of 0.03 leaves room for rounding but not for an oversized step.
    EXPECT_LT(drop, 0.03f) << "three frames of 1/60 s fall about 0.017; an endless step would fall far more";

    state.mode = ModeNumber(GameMode::Menu);
    const float before = ball->GetGlobalPosition().y;
    RunFrames();
    // An exact comparison is right here, because a scene that is not stepped does not touch the
    // position at all.
    EXPECT_EQ(ball->GetGlobalPosition().y, before) << "outside play the scene stands still";
    // The scene goes before the SDK that made it, and the global is cleared so that nothing steps
    // a released scene.
    sdk->ReleaseScene(PhysicsScene);
    PhysicsScene = nullptr;
    physics::ReleaseSDK(sdk);
}

}  // namespace
