#pragma once
// The flags of a FrameRender call and the model pass numbers. What the frame renderer
// publishes about the pass it draws lives in engine/render/render_globals.h.
#include <cstdint>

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
