#pragma once
// What the frame renderer publishes about the pass it draws, the level target and sky box
// it draws with, and the post-processing table.
#include <array>
#include <cstdint>

#include "engine/render/post_process_effect.h"
#include "engine/render/post_process_state.h"
#include "platform/gfx/math/math_matrix.h"

class CTexture;
namespace gfx {
class Effect;
}  // namespace gfx

// What the frame renderer publishes about the pass it draws (flags of engine/render/frame_state.h).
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
// The cube map the sky box shows, a record of the texture manager, kept while no effect holds
// it so that a device made anew shows it again; null when none.
extern const CTexture* SkyBoxCubeMap;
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
// Where the direct scene pass shows the level target's frame: its top-left corner before the
// whole-number zoom it is drawn at, which enlarges it about its centre. The base game's
// interface pass places it each frame.
struct LevelTargetPlacement {
    float x = 0.0f;
    float y = 0.0f;
    int32_t zoom = 1;
};
extern LevelTargetPlacement g_LevelTargetPlacement;

// The post-processing table's effects, the chains their steps write and the scene targets.
extern std::array<CPostProcessEffect, kPostProcessEffectCount> g_PostProcessEffects;
extern std::array<CRenderTargetChain, kPostProcessChainCount> g_RenderTargetChains;
extern PostProcessScene g_PostProcessScene;

// Every global above back to its first value; pointers become null without deleting what they
// point to, tables held by value are emptied.
void ResetRenderGlobals();
