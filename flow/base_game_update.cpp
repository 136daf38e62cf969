/*
 * Runs one frame of the base game. CBaseGame::Update settles the time effects first, then updates
 * the game systems and the audio's pause state. A frozen frame stops there; in editor mode
 * RunEditorPart decides whether UpdateGamePart follows. That part goes from input through objects,
 * level, camera and collisions to physics, and moves the clocks last. Each way out ends the input
 * frame once, and numbered steps are logged along the way.
 */
#include <cmath>
#include <exception>
#include <optional>

#include "basics/error_context.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_globals.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light_manager.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "engine/input/mouse_state.h"
#include "engine/models/models_globals.h"
#include "engine/physics/physics_globals.h"
#include "engine/render/render_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/game.h"
#include "flow/hud/hud.h"
#include "flow/level/new_level_editor.h"
#include "flow/editor_link/editor_link.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/kinds/player.h"
#include "game/level/level_map.h"
#include "game/systems/system_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/timing.h"
#include "platform/gfx/device/device.h"
#include "platform/input/key_codes.h"
#include "platform/os/saturating_cast.h"
#include "platform/physics/scene.h"

namespace {

// A crash report names the step of the frame that failed.
constexpr const char* kTraceSource = "test";
constexpr const char* kTraceFunction = "CBaseGame::Update";
// About 60 frames a second, since 1 / 0.01665 is roughly 60.06.
constexpr float kUpdateFrameTime = 0.01665f;
constexpr float kNearPlane = 5.84375f;
constexpr float kFarPlane = 74800.0f;
constexpr float kSlowMotionEaseTime = 2.0f;

// The label goes in as an argument to "%s", so a percent sign in it is not read as a format.
void RecordStepAt(int line, int step, const char* label) {
    LogContext(kTraceSource, line, kTraceFunction, step, "%s", label);
}
// A macro rather than a default source location: the fuzzing compiler lacks the latter.
#define RECORD_FRAME_STEP(step, label) RecordStepAt(__LINE__, step, label)

// Without a game state the mode counts as Menu, so IsPlaying is false and the play-only work is
// skipped.
int32_t CurrentGameMode() { return g_pGameState ? g_pGameState->GetMode() : ModeNumber(GameMode::Menu); }

bool IsPlaying() { return CurrentGameMode() == ModeNumber(GameMode::Play); }

// The fraction is cut off: 0.01665 seconds gives 16 milliseconds, not 17.
int32_t ScaledMilliseconds() { return os::TruncateToInt32(GetElapsedTime(false) * 1000.0f); }

// The micro pause and slow motion; true while a micro pause freezes the frame.
bool AdvanceTimeEffects(CBaseGame& game) {
    // In editor mode neither timer counts down, and time runs at full speed.
    if (EditorModeFlag) {
        game.SlowMotionScale = 1.0f;
        return false;
    }
    // A micro pause goes before slow motion, whose timer stands still meanwhile. The frame that
    // uses up the pause still counts as frozen; the next one runs.
    if (game.MicroPauseTime > 0.0f) {
        // Under a slow motion of speed 0 the scaled time stands still; the pause still ends.
        const float scaled = GetElapsedTime(false);
        game.MicroPauseTime -= scaled > 0.0f ? scaled : GetElapsedTime(true);
        return true;
    }
    if (game.SlowMotionTime > 0.0f) {
        // Unscaled time is counted here, so the length of a slow motion does not depend on how
        // slow it is.
        game.SlowMotionTime -= GetElapsedTime(true);
        if (game.SlowMotionTime < kSlowMotionEaseTime) {
            // With 1.5 seconds left and a scale of 0.5, the new scale is 0.5 * 0.5 + 0.5 = 0.75.
            // The result is stored, so the next frame blends on from 0.75 rather than from the
            // original speed.
            game.SlowMotionScale =
                (kSlowMotionEaseTime - game.SlowMotionTime) * (1.0f - game.SlowMotionScale) + game.SlowMotionScale;
        }
        return false;
    }
    game.ResetTimeEffects();
    return false;
}

// The front end and the HUD are updated even in a frozen frame; behaviours and the game state
// machine wait. The HUD is asked about after the front end's update, so it follows the state that
// update leaves.
void UpdateGameSystems(bool frozen) {
    if (!frozen && g_pBehaviourManager) g_pBehaviourManager->Update();
    if (g_pFrontEnd) g_pFrontEnd->Update();
    if (g_pHUD && g_pBaseGame && g_pBaseGame->ShowsHud()) g_pHUD->Update();
    if (frozen) return;
    if (g_pGame) g_pGame->Update();
}

// Called in every frame, frozen ones included, and repeats Pause or Resume without tracking a
// change. A micro pause is not by itself a reason to pause the audio.
void PauseOrResumeAudio() {
    if (!g_pAudioManager) return;
    const bool paused =
        framework::IsTimePaused() || framework::IsRenderingPaused() || CurrentGameMode() == ModeNumber(GameMode::Pause);
    if (paused) {
        g_pAudioManager->Pause();
    } else {
        g_pAudioManager->Resume();
    }
}

// The latch stays set for as long as Escape is held, so one long press is not taken for several.
// Without an input manager the key counts as up.
void ClearEscapeLatchWhileEscapeIsUp() {
    if (!g_pDXGUIManager) return;
    if (g_pInputManager && g_pInputManager->IsKeyDown(input::DIK_ESCAPE)) return;
    g_pDXGUIManager->ClearEscapeLatch();
}

void EndInputFrame() {
    if (g_pInputManager) g_pInputManager->EndFrame();
}

// A back buffer without height gives no projection.
void SetProjection(float aspect) {
    gfx::Device* device = framework::GetDevice();
    // Division by a zero height gives infinity or NaN, and a missing device gives an aspect of 0;
    // all are turned away here, leaving the device's earlier projection in place.
    if (!device || !g_pGameCamera || !std::isfinite(aspect) || aspect <= 0.0f) return;
    const gfx::Matrix projection =
        gfx::MatrixPerspectiveFovLH(g_pGameCamera->GetFieldOfView(), aspect, kNearPlane, kFarPlane);
    device->SetTransform(gfx::TransformState::Projection, projection);
}

// Both sizes become floats before the division, so 1920 by 1080 gives about 1.78 rather than 1,
// and a zero height does not trap. SetProjection rejects what that yields.
float BackBufferAspect() {
    const gfx::Device* device = framework::GetDevice();
    if (!device) return 0.0f;
    const gfx::SurfaceDesc backBuffer = device->GetBackBufferDesc();
    return static_cast<float>(backBuffer.width) / static_cast<float>(backBuffer.height);
}

void PublishCameraVectors() {
    if (g_pGameCamera) g_pGameCamera->PublishVectors();
}

// The level container's viewport when it is the current page.
float EditorAspect() {
    if (g_EditorPages.current != kLevelEditorPage) return BackBufferAspect();
    const auto* container = dynamic_cast<const CNewLevelEditor*>(g_EditorPages.pages[kLevelEditorPage]);
    if (!container) return BackBufferAspect();
    const ViewportRect viewport = container->GetViewport();
    // An empty or inverted viewport has no usable aspect, so the back buffer's stands in.
    if (viewport.bottom <= viewport.top || viewport.right <= viewport.left) return BackBufferAspect();
    return static_cast<float>(viewport.right - viewport.left) / static_cast<float>(viewport.bottom - viewport.top);
}

// The effects light the scene with what the current level stores.
void PublishLevelAmbient(const CLevelMap& level) {
    const float* colour = level.m_settings.ambientColour;
    g_ModelRenderState.ambientColour = {colour[0], colour[1], colour[2], colour[3]};
    g_ModelRenderState.ambientIntensity = level.m_settings.ambientIntensity;
}

// Steps 2 to 5: whether the current page lets the game part run.
bool RunEditorPart() {
    if (!g_pCameraPosition) PublishCameraVectors();
    // Without a level editor page the ambient light is switched off; with the page but no current
    // level, the last published values stay.
    if (!g_EditorPages.pages[kLevelEditorPage]) {
        g_ModelRenderState.ambientIntensity = 0.0f;
    } else if (const CLevelMap* level = LevelContainerCurrentLevel()) {
        PublishLevelAmbient(*level);
    }
    RECORD_FRAME_STEP(2, "Editor Manager Updates");
    if (g_pAudioManager) g_pAudioManager->Update(ScaledMilliseconds());
    if (auto* levels = dynamic_cast<CNewLevelEditor*>(g_EditorPages.pages[kLevelEditorPage]); levels && g_pEditorLink) {
        g_pEditorLink->RebuildChangedPanes(*levels);
    }
    if (g_pEditorLink) g_pEditorLink->UpdateChoosers();
    LevelEditorCurrent = g_EditorPages.current == kLevelEditorPage;
    // A page that throws is logged and the frame goes on with the game part, as if the page had
    // allowed it. A missing page, or one whose Update returns false, only gets the projection set.
    try {
        RECORD_FRAME_STEP(3, "Current Editor Page Update");
        if (g_pDXGUIManager) g_pDXGUIManager->ClearStatusText();
        CEditorPage* page = CurrentPage();
        if (page && page->Update()) {
            RECORD_FRAME_STEP(5, "EndTry");
            return true;
        }
        RECORD_FRAME_STEP(4, "Setup Projection Matrix");
        SetProjection(EditorAspect());
        return false;
    } catch (const std::exception& error) {
        LogLanguageException(error);
    } catch (...) {
        LogException();
    }
    return true;
}

// In play, the systems run before the entities. In any other mode neither runs, and only the first
// player's input is read.
void UpdateObjects(std::optional<int32_t> levelId) {
    if (IsPlaying()) {
        RECORD_FRAME_STEP(9, "Update System and Entities for Game");
        if (g_pSystemManager) g_pSystemManager->UpdateAll(levelId);
        if (g_pEntityManager) g_pEntityManager->UpdateAll(levelId);
        return;
    }
    RECORD_FRAME_STEP(10, "Get Player Input - Non-Game");
    // Menus and pages follow the first player's controls.
    CEntity* first =
        g_pEntityManager ? g_pEntityManager->FindEntityOfKind(KindNumber(EntityKind::Player), false, 0) : nullptr;
    // A cast of null gives null, so a missing entity manager or player needs no test of its own.
    if (auto* player = dynamic_cast<Player*>(first)) player->ReadInput();
}

// At the constant frame time the scene steps as long as every other part of the frame, so that
// a run repeats whatever rate the machine draws at. A rate not yet measured would make the
// step endless; the set frame time stands in.
float PhysicsStepTime() {
    if (framework::GetConstantFrameTime()) return framework::GetTimePerFrame();
    const float fps = framework::GetFPS();
    // At 50 frames a second the step is 1 / 50 = 0.02 seconds.
    return (std::isfinite(fps) && fps > 0.0f) ? 1.0f / fps : framework::GetTimePerFrame();
}

void SimulatePhysics() {
    if (!IsPlaying() || !PhysicsScene) return;
    RECORD_FRAME_STEP(16, "Physics Simulation");
    // The step is simulated, its results are fetched, and only then do the entities take them
    // over; applying them earlier would use the state of an older step.
    PhysicsScene->Simulate(PhysicsStepTime());
    PhysicsScene->FetchResults();
    if (g_pEntityManager) g_pEntityManager->ApplyPhysicsResults();
}

// Input ends here because everything before it in the game part may still read this frame's keys
// and mouse.
void AdvanceClocks() {
    RECORD_FRAME_STEP(17, "End of Frame");
    LevelEditorCurrent = true;
    EndInputFrame();
    // The guard set on a device reset counts game frames only: from 5 it reaches 0 after five of
    // them and stays there.
    if (DeviceResetGuard > 0) --DeviceResetGuard;
    // Read once, so both clocks advance by the same amount; a paused timer holds back GameTime
    // alone.
    const float elapsed = GetElapsedTime(false);
    if (!IsTimerPaused) GameTime += elapsed;
    AbsoluteTime += elapsed;
    ++FrameCounter;
}

void UpdateGamePart(std::optional<int32_t> levelId) {
    RECORD_FRAME_STEP(6, "Setup Projection Matrix");
    // This uses the field of view from before the camera's update below, so a change made there
    // reaches the projection in the next frame.
    SetProjection(BackBufferAspect());
    PublishCameraVectors();
    RECORD_FRAME_STEP(7, "Update Light Manager");
    if (levelId && g_pLightManager) g_pLightManager->Update(*levelId);
    RECORD_FRAME_STEP(8, "Update Audio Manager");
    if (g_pAudioManager) g_pAudioManager->Update(ScaledMilliseconds());
    // Both devices are read before UpdateObjects, so systems, entities and the player work on this
    // frame's input.
    if (g_pInputManager) {
        g_pInputManager->ReadKeyboard();
        g_pInputManager->ReadMouse();
    }
    UpdateObjects(levelId);
    RECORD_FRAME_STEP(11, "Update Level Map");
    // Looked up after the objects have run, so a level they changed is seen here, while levelId
    // still names the one current when the game part began.
    CLevelMap* level = LevelContainerCurrentLevel();
    if (level) level->Update();
    RECORD_FRAME_STEP(12, "Update Camera");
    CVector3 up;
    if (g_pGameCamera) g_pGameCamera->Update(GetElapsedTime(false), &up, false);
    RECORD_FRAME_STEP(13, "Update Sprites and Game Sound");
    if (IsPlaying() && LevelCollisionChecks) {
        RECORD_FRAME_STEP(14, "Collision Checks");
        if (g_pEntityManager) g_pEntityManager->CollisionCheck();
    }
    RECORD_FRAME_STEP(15, "Update User Code");
    // Published after the level's update, so ambient settings changed there count in the same
    // frame.
    if (level) PublishLevelAmbient(*level);
    SimulatePhysics();
    AdvanceClocks();
    RECORD_FRAME_STEP(18, "End of BaseGame Update");
}

}  // namespace

void CBaseGame::Update() {
    // This comes first because the scaled times read later in the frame depend on the slow motion
    // scale it sets.
    const bool frozen = AdvanceTimeEffects(*this);
    LatchMouseState();
    // The renderer's fixed-resolution flag: at a fixed resolution the game is drawn into the
    // level target, which the direct scene pass shows.
    LevelTargetEnabled = Settings.UseFixedResolution != 0;
    framework::SetConstantFrameTime(true, kUpdateFrameTime);
    RECORD_FRAME_STEP(0, "Game System Updates");
    UpdateGameSystems(frozen);
    RECORD_FRAME_STEP(1, "Pause or UnPause audio");
    PauseOrResumeAudio();
    // A frozen frame leaves GameTime, AbsoluteTime and FrameCounter as they are; only the input
    // frame has to be closed.
    if (frozen) {
        EndInputFrame();
        return;
    }
    ClearEscapeLatchWhileEscapeIsUp();
    if (EditorModeFlag && !RunEditorPart()) {
        EndInputFrame();
        return;
    }
    // The level id is taken this late so that a level change made by the game systems or the
    // editor page is already included.
    UpdateGamePart(GetCurrentLevelId());
}
