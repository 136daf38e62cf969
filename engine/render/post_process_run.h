#pragma once
// Running the chain: every step draws a screen quad through its effect's passes into the
// next texture of the chain it writes.
#include <array>
#include <cstdint>

#include "engine/render/post_process.h"
#include "engine/render/post_process_effect.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/resources/vertex_buffer.h"

// A vertex already in screen pixels with two sets of texture coordinates.
struct ScreenVertex {
    float x, y, z, rhw;
    float u0, v0;
    float u1, v1;
};
static_assert(sizeof(ScreenVertex) == 32);

constexpr uint32_t kScreenVertexFvf = gfx::kFvfXyzRhw | gfx::kFvfTex2;

// Corners top left, top right, bottom left, bottom right: a triangle strip of two.
using ScreenQuad = std::array<ScreenVertex, 4>;

// The whole of a width x height target at depth z, both coordinate sets reaching 0..1.
ScreenQuad MakeScreenQuad(uint32_t width, uint32_t height, float z);

// Runs every step whose effect exists; needs the targets of a reset.
void RunPostProcessChain(gfx::Device& device);
// One step: quad is the quad in the buffer, which a pass's "fScaleX" and "fScaleY" shrink or
// grow; xScale and yScale are how far the picture the next pass reads reaches in its texture.
void RunPostProcessStep(gfx::Device& device, CPostProcessEffect& record, const PostProcessStep& step,
                        gfx::VertexBuffer& buffer, ScreenQuad& quad, float& xScale, float& yScale);
