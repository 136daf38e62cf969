#pragma once
// The device resources the frame renderer owns: its two effects, the shadow map with its
// depth surface and the light's projection, the text sprite, the sky-box vertices and the
// sprite frame that shows the level target in the main pass.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/graphics/sprite_frame.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/math/math_matrix.h"

struct SkyBoxVertex {
    float x, y, z, w;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SkyBoxVertex) == 28);

constexpr uint32_t kSkyBoxVertexSlots = 40;
constexpr uint32_t kSkyBoxTriangles = 12;
constexpr uint32_t kShadowMapSize = 512;

struct FrameRenderResources {
    // Null when its file did not load; the passes that need it are left out.
    std::unique_ptr<gfx::Effect> shadowEffect;
    std::unique_ptr<gfx::Effect> skyBoxEffect;
    // Default pool: made on every reset, released on every loss.
    gfx::Texture* shadowTexture = nullptr;
    gfx::Surface* shadowDepthSurface = nullptr;
    gfx::Sprite* textSprite = nullptr;
    gfx::Matrix lightProjection = gfx::MatrixIdentity();
    std::array<SkyBoxVertex, kSkyBoxVertexSlots> skyBoxVertices{};
    CSpriteFrame levelTargetFrame;
};

// Loads "<program folder>fx\<name>", logging the compiler's output; on failure logs
// "Error: <failureMessage>" and gives null.
std::unique_ptr<gfx::Effect> LoadProgramEffect(gfx::Device& device, const char16_t* name, const char* failureMessage);

// The shadow map, its depth surface and the text sprite, made on a reset.
os::Result CreateShadowMap(gfx::Device& device);
os::Result CreateTextSprite(gfx::Device& device);
// Releases the default-pool resources above.
void ReleaseFrameTargets();
// Releases everything, the effects too.
void ReleaseFrameResources();

// The 36 corners of the unit cube's twelve triangles.
void SetUpSkyBoxVertices();
