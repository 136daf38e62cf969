#pragma once
// Drawing one pass of a frame: the clear, the base game's render passes in their sprite
// batches, the sky box, the line stores, the texts and the post-processing chain.
#include <cstdint>

#include "platform/gfx/device/device.h"
#include "platform/gfx/math/math_matrix.h"

// flags: kPassMainScene, kPassShadowMap, kPassNoSceneBracket, kPassRenderToTexture and
// kPassLevelTarget of engine/render/frame_state.h.
void FrameRender(gfx::Device& device, int32_t flags, double time, float elapsedTime, const gfx::Matrix& view,
                 const gfx::Matrix& projection);
// Draws the text queue with every cached font (the frame statistics first when the project
// shows them), then empties it.
void RenderTexts();
// The clear colour of the main scene: each channel of BackgroundColour clamped to 0..1,
// times 255, rounded, packed ARGB.
uint32_t PackBackgroundColour(const float colour[4]);
