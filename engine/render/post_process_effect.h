#pragma once
// One effect of the post-processing table: its file, its "PostProcess" technique, the
// render-target chain it writes, and the parameters a step fills in (the source and scene
// textures and the step's two vectors).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/post_process.h"
#include "platform/gfx/effect/effect.h"

// Colour, normal, position and velocity; only the first three have a scene target and a chain.
constexpr int32_t kPostProcessTextureKinds = 4;
constexpr int32_t kPostProcessChainCount = 3;

// The effect files under "<program folder>fx\Post\", by table index; an empty name is a free entry.
extern const char16_t PostProcessEffectNames[kPostProcessEffectCount][kPostProcessEffectNameCapacity];

class CPostProcessEffect {
public:
    // Loads "<program folder>fx\Post\<name>". Fails with the load's code, or with
    // D3DERR_INVALIDCALL when the effect has no "PostProcess" technique or its technique's
    // "nRenderTarget" names no chain (0, 1 or 2); a failed record holds no effect.
    os::Result Init(gfx::Device& device, const char16_t* name);
    // "<program folder>fx\Post\<name>".
    static std::u16string PathOf(const char16_t* name);
    // For a back buffer of width x height: each parameter annotated "ConvertPixelsToTexels"
    // takes the named parameter's pixel offsets as texel offsets, and "ScreenSize" the size.
    // The effect holds no device resources, so there is nothing else to reset or to fail.
    void OnResetDevice(uint32_t width, uint32_t height);
    void Release();

    // Setters through a handle; a null handle sets nothing.
    void SetTexture(const gfx::EffectParameter* handle, gfx::EffectTexture texture);
    void SetVector(const gfx::EffectParameter* handle, const gfx::Vec4& value);

    std::unique_ptr<gfx::Effect> effect;
    // Handles point into the effect; null when it has no such technique or parameter.
    const gfx::EffectTechnique* technique = nullptr;
    int32_t renderTarget = 0;
    std::array<const gfx::EffectParameter*, kPostProcessTextureKinds> sourceTextures{};
    std::array<const gfx::EffectParameter*, kPostProcessTextureKinds> sceneTextures{};
    std::array<const gfx::EffectParameter*, 2> stepParameters{};

private:
    void TakeHandles();
};

// Every texture parameter of the effect lets go of its texture (before the textures go).
void ClearEffectTextures(gfx::Effect& effect);
