#pragma once
// The device side of post-processing: the scene effect, the scene targets the frame is
// drawn into, and the chains of textures the steps write in turn.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/render/post_process_effect.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/resources/format.h"
#include "platform/gfx/resources/surface.h"
#include "platform/gfx/resources/texture.h"

// Two textures used in turn: a pass writes the one at next, and the other one holds the
// picture written before.
struct CRenderTargetChain {
    void Flip() { next = 1 - next; }
    gfx::Texture* NextTarget() const { return textures[next]; }
    gfx::Texture* PreviousTarget() const { return textures[1 - next]; }

    int32_t next = 0;
    // Nothing has written the chain yet this frame: its readers take the scene target.
    bool firstRender = true;
    std::array<gfx::Texture*, 2> textures{};
};

constexpr int32_t kMaxScenePasses = 3;

struct PostProcessScene {
    std::unique_ptr<gfx::Effect> effect;
    // "RenderNoLight" of the effect; null when it has none.
    const gfx::EffectTechnique* technique = nullptr;
    // From the device's simultaneous render targets: 1 pass of 3, 2 of 2, or 3 of 1.
    int32_t passes = 0;
    int32_t targetsPerPass = 0;
    gfx::Format format = gfx::Format::A8R8G8B8;
    // The back-buffer size the targets were made at.
    uint32_t width = 0;
    uint32_t height = 0;
    // Default pool, from reset to loss: colour, normal, position.
    std::array<gfx::Texture*, kPostProcessChainCount> textures{};
    // Level 0 of the scene textures by pass and target; null where a pass writes fewer.
    std::array<std::array<gfx::Surface*, kPostProcessChainCount>, kMaxScenePasses> surfaces{};
    // Render target 0 while the scene is drawn into the scene targets.
    gfx::Surface* backBuffer = nullptr;
};

// The scene and chain textures all exist (between a reset and a loss).
bool ArePostProcessTargetsReady();
