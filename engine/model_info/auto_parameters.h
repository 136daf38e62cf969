#pragma once
// The effect parameters the renderer fills by itself before each draw, and the masks that
// record which of them an effect has, so that only those are set when drawing.
#include <cstdint>
#include <string_view>

namespace gfx {
class Effect;
}

constexpr int kAutoLightSlots = 8;

// Matrix mask.
constexpr uint32_t kAutoMatWorldViewProj = 0x1;
constexpr uint32_t kAutoMatWorldView = 0x2;
constexpr uint32_t kAutoMatWorldProj = 0x4;
constexpr uint32_t kAutoMatViewProj = 0x8;
constexpr uint32_t kAutoMatWorld = 0x10;
constexpr uint32_t kAutoMatView = 0x20;
constexpr uint32_t kAutoMatProj = 0x40;
constexpr uint32_t kAutoMatBoneWorldMatrixArray = 0x80;
constexpr uint32_t kAutoCameraPosition = 0x100;
constexpr uint32_t kAutoCameraDirection = 0x200;
constexpr uint32_t kAutoCameraFocalPosition = 0x400;
constexpr uint32_t kAutoMatViewToLightProj = 0x800;
constexpr uint32_t kAutoMatInverseView = 0x1000;
constexpr uint32_t kAutoScreenWidth = 0x2000;
constexpr uint32_t kAutoScreenHeight = 0x4000;

// Material-and-scene mask.
constexpr uint32_t kAutoMaterialDiffuse = 0x1;
constexpr uint32_t kAutoMaterialSpecular = 0x2;
constexpr uint32_t kAutoMaterialAmbient = 0x4;
constexpr uint32_t kAutoAmbientColour = 0x8;
constexpr uint32_t kAutoAmbientIntensity = 0x10;
constexpr uint32_t kAutoCurNumBones = 0x20;
constexpr uint32_t kAutoFogStart = 0x40;
constexpr uint32_t kAutoFogEnd = 0x80;
constexpr uint32_t kAutoFogColour = 0x100;
constexpr uint32_t kAutoFogEnabled = 0x200;
constexpr uint32_t kAutoFrameTime = 0x400;
constexpr uint32_t kAutoGameTime = 0x800;
constexpr uint32_t kAutoAbsoluteTime = 0x1000;
constexpr uint32_t kAutoTimePaused = 0x2000;
constexpr uint32_t kAutoNumberOfLights = 0x4000;
constexpr uint32_t kAutoShadowTexture = 0x8000;

// Light mask, one per light slot.
constexpr uint32_t kAutoLightType = 0x1;
constexpr uint32_t kAutoLightPosition = 0x2;
constexpr uint32_t kAutoLightDirection = 0x4;
constexpr uint32_t kAutoLightColour = 0x8;
constexpr uint32_t kAutoLightRange = 0x10;
constexpr uint32_t kAutoLightFalloff = 0x20;
constexpr uint32_t kAutoLightInnerAngle = 0x40;
constexpr uint32_t kAutoLightOuterAngle = 0x80;
constexpr uint32_t kAutoLightEnabled = 0x100;
constexpr uint32_t kAutoLightShadowActive = 0x200;

struct EffectAutoParameterMasks {
    uint32_t materialAndScene = 0;
    uint32_t lights[kAutoLightSlots] = {};
    uint32_t matrices = 0;
    uint32_t spare = 0;  // always 0
};

// Sets every automatic name on the effect with a placeholder value of its type: a bit is
// set where the effect has a parameter of that name that takes that type. All 0 for a null
// effect. The placeholders are overwritten before every draw.
EffectAutoParameterMasks GetEffectAutoParameterFlags(gfx::Effect* effect);

// Whether a stored parameter of this name is filled by the renderer rather than edited,
// compared without regard to case. A few names the renderer also fills ("matInverseView",
// "iScreenWidth", the shadow names...) are not among them and count as editable.
bool IsAutomaticEffectParameter(std::string_view name);
