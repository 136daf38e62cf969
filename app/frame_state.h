#pragma once
// What the frame renderer publishes about the pass it draws, and what the game sets for it
// each frame. The pass's model number, view and projection live in g_ModelRenderState,
// which the model instances read.
#include <cstdint>

#include "platform/gfx/math/math_matrix.h"

// Flags of one FrameRender call.
constexpr int32_t kPassMainScene = 0x1;
constexpr int32_t kPassShadowMap = 0x2;
// No scene bracket and no texts: the caller opened the scene.
constexpr int32_t kPassNoSceneBracket = 0x4;
// Drawing into a texture: no scene bracket, no post-processing, no texts.
constexpr int32_t kPassRenderToTexture = 0x10;
constexpr int32_t kPassLevelTarget = 0x20;

// Model pass numbers beside the main one (0) and the shadow one (2).
constexpr int32_t kDeferredRenderPass = 1;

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
// The main scene's clear colour (r, g, b, a), written by the level's background set-up.
extern float BackgroundColour[4];
// The size the level-target pass draws at, from the base game's viewport.
extern int32_t LevelTargetWidth;
extern int32_t LevelTargetHeight;
