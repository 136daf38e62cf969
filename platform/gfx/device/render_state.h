#pragma once
// The fixed-function render states that the game and the effects' passes set by name.
#include <cstdint>

namespace gfx {

enum class RenderState : uint32_t {
    ZEnable = 7,
    FillMode = 8,
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    ZFunc = 23,
    AlphaRef = 24,
    AlphaFunc = 25,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    Lighting = 137,
    // The fixed-function lighting's global ambient light, packed ARGB.
    Ambient = 139,
    NormalizeNormals = 143,
    BlendOp = 171,
    AntialiasedLineEnable = 176,
};

// Values of FillMode.
constexpr uint32_t kFillPoint = 1;
constexpr uint32_t kFillWireframe = 2;
constexpr uint32_t kFillSolid = 3;

// Values of SrcBlend and DestBlend.
enum class Blend : uint32_t {
    Zero = 1,
    One = 2,
    SrcColour = 3,
    InvSrcColour = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestAlpha = 7,
    InvDestAlpha = 8,
    DestColour = 9,
    InvDestColour = 10,
    SrcAlphaSat = 11,
};

// Values of BlendOp.
enum class BlendOperation : uint32_t { Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5 };

// Values of ZFunc and AlphaFunc.
enum class Compare : uint32_t {
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

// Values of CullMode.
constexpr uint32_t kCullNone = 1;
constexpr uint32_t kCullClockwise = 2;
constexpr uint32_t kCullCounterClockwise = 3;

// The states of a texture sampler that the game sets.
enum class SamplerState : uint32_t {
    MagFilter = 5,
    MinFilter = 6,
    MipFilter = 7,
};

// Values of the filter states.
constexpr uint32_t kFilterNone = 0;
constexpr uint32_t kFilterPoint = 1;
constexpr uint32_t kFilterLinear = 2;

// The colour blending of a texture stage that fixed-function drawing sets.
enum class TextureStageState : uint32_t {
    ColourOperation = 1,
    ColourArgument1 = 2,
    ColourArgument2 = 3,
};

// Values of ColourOperation.
constexpr uint32_t kTextureOpDisable = 1;
constexpr uint32_t kTextureOpSelectArg1 = 2;
constexpr uint32_t kTextureOpSelectArg2 = 3;
constexpr uint32_t kTextureOpModulate = 4;
// Values of the colour arguments.
constexpr uint32_t kTextureArgDiffuse = 0;
constexpr uint32_t kTextureArgCurrent = 1;
constexpr uint32_t kTextureArgTexture = 2;

// The value a device starts with and returns to after a reset.
uint32_t DefaultRenderStateValue(RenderState state);
uint32_t DefaultSamplerStateValue(SamplerState state);
// Stage 0 modulates the texture with the lit colour; the stages after it are off.
uint32_t DefaultTextureStageStateValue(uint32_t stage, TextureStageState state);

}  // namespace gfx
