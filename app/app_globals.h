#pragma once
// The application shell's global objects.
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <vector>

#include "app/core/vector3.h"
#include "app/model_render_state.h"
#include "app/mouse_state.h"
#include "app/post_process_effect.h"
#include "app/post_process_state.h"
#include "app/touch_and_tilt.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/sensor/tilt_library.h"

class CAudioManager;
class CInputManager;
class CMeshCache;
class CVideoTexture;
namespace gfx {
class Effect;
}  // namespace gfx
namespace physics {
class SDK;
class Scene;
}  // namespace physics

// Made by the entry point; null when the physics runtime did not start.
extern physics::SDK* PhysicsSDK;
// The level's scene, made by the game's preparation and released through PhysicsSDK.
extern physics::Scene* PhysicsScene;
// Made by the base game's initialise, deleted by its shutdown.
extern CInputManager* g_pInputManager;
// Made by the base game's initialise; released and deleted by its shutdown.
extern CMeshCache* g_pMeshCache;
// The bone matrices of the skinned meshes, shared by every instance and as long as the
// largest bone count met; freed when the mesh cache releases everything.
extern std::vector<gfx::Matrix> g_SkinningPalette;
// Made and initialised by the base game's initialise; shut down and deleted by its shutdown.
extern CVideoTexture* g_pVideoTexture;
// The OpenAL device and context of the video sound, opened by the video sound output's
// factory; null when opening failed or while there is no factory.
extern ALCdevice* g_pVideoAudioDevice;
extern ALCcontext* g_pVideoAudioContext;

// Made and started by the base game's initialise, shut down and deleted by its shutdown;
// null otherwise.
extern CAudioManager* g_pAudioManager;

// The camera vectors published for the effect upload and the audio listener: the
// position, direction, look vector and target of the camera that updated last. Null
// before any camera published them and after that camera is gone.
extern const CVector3* g_pCameraPosition;
extern const CVector3* g_pCameraDirection;
extern const CVector3* g_pCameraLookVector;
extern const CVector3* g_pCameraTarget;

// The mouse as OnMouse gathered it between frames and as LatchMouseState made it this frame's.
extern MouseState g_MouseState;
// What the mouse callback wrote since the last latch.
extern PendingMouseState g_PendingMouseState;

// The touch points and tilt values that the tilt-sensor library writes.
extern TouchSlot g_TouchSlots[kTouchSlotCount];
extern float g_TiltValues[3];
// Gates the reading of the tilt values; nothing switches it on yet.
extern bool g_TiltInUse;
// The sensor library's GetTiltValues while a sensor is present, else null; the entry point
// sets it once it knows.
extern sensor::GetTiltValuesFunction g_pGetTiltValues;

// What the frame renderer publishes about the pass it draws (flags of app/frame_state.h).
extern int32_t RenderPassFlags;
extern gfx::Matrix InverseViewMatrix;
extern bool RenderToTexturePass;
extern bool LevelTargetPass;
// Set when the device goes, so that the next frame draws nothing but its clear.
extern bool SkipNextFrame;
// FrameRender calls so far.
extern int32_t FrameRenderCount;
// Set by the base game's update from the level's settings.
extern bool LevelTargetEnabled;
extern bool SkyBoxEnabled;
// The frame renderer's sky-box effect while it is loaded, null otherwise; a level's background
// binds its cube map to the effect's "skyBox" texture.
extern gfx::Effect* SkyBoxEffect;
// Set by the frame renderer's first clear of a scene; the level's background video moves on
// only from then.
extern bool SceneCleared;
// The main scene's clear colour (r, g, b, a), written by the level's background set-up;
// the start value holds until a level sets its own.
inline constexpr float kStartBackgroundColour[4] = {75.0f / 255.0f, 75.0f / 255.0f, 85.0f / 255.0f, 0.0f};
extern float BackgroundColour[4];
// The size the level-target pass draws at, from the base game's viewport.
extern int32_t LevelTargetWidth;
extern int32_t LevelTargetHeight;

// The pass being drawn, as the model instances read it.
extern CModelRenderState g_ModelRenderState;

// The post-processing table's effects, the chains their steps write and the scene targets.
extern std::array<CPostProcessEffect, kPostProcessEffectCount> g_PostProcessEffects;
extern std::array<CRenderTargetChain, kPostProcessChainCount> g_RenderTargetChains;
extern PostProcessScene g_PostProcessScene;

// Every global above back to its first value; pointers become null without deleting what they
// point to, tables held by value are emptied.
void ResetAppGlobals();
