/*
 * Finds out which renderer-filled parameters an effect has, and tells by name alone whether a
 * stored parameter is one of them. Three tables pair each name with a setter type and a mask bit.
 * GetEffectAutoParameterFlags tries every row on the effect and collects the bits of the calls
 * that succeed. IsAutomaticEffectParameter compares against only the leading rows of the same
 * tables, so row order matters to the name test but not to the masks.
 */
#include "engine/model_info/auto_parameters.h"

#include <string>

#include "engine/model_info/name_compare.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/effect/standard_parameters.h"

namespace {

namespace param = gfx::param;

enum class Setter { Matrix, MatrixArray, Vector, Float, Int, Bool, Texture };

// One table row. vector is sent only by Setter::Vector and number only by Setter::Float; the other
// setters send a fixed value chosen in Probe.
struct ProbedName {
    const char* name;
    Setter setter;
    uint32_t bit;
    gfx::Vec4 vector = {0.0f, 0.0f, 0.0f, 0.0f};
    float number = 0.0f;
};

// Sent alike for a light's range, falloff and both angles; only the success of the call matters.
constexpr float kLightPlaceholder = 1000.0f;

// The first 11 rows, down to kCameraFocalPosition, also count as automatic by name. A row inserted
// among them would push another out of that range, so kAutomaticMatrixNames must change with it.
const ProbedName kMatrixNames[] = {
    {param::kMatWorldViewProj, Setter::Matrix, kAutoMatWorldViewProj},
    {param::kMatWorldView, Setter::Matrix, kAutoMatWorldView},
    {param::kMatWorldProj, Setter::Matrix, kAutoMatWorldProj},
    {param::kMatViewProj, Setter::Matrix, kAutoMatViewProj},
    {param::kMatWorld, Setter::Matrix, kAutoMatWorld},
    {param::kMatView, Setter::Matrix, kAutoMatView},
    {param::kMatProj, Setter::Matrix, kAutoMatProj},
    {param::kMatBoneWorldMatrixArray, Setter::MatrixArray, kAutoMatBoneWorldMatrixArray},
    {param::kCameraPosition, Setter::Vector, kAutoCameraPosition},
    {param::kCameraDirection, Setter::Vector, kAutoCameraDirection},
    {param::kCameraFocalPosition, Setter::Vector, kAutoCameraFocalPosition},
    {param::kMatViewToLightProj, Setter::Matrix, kAutoMatViewToLightProj},
    {param::kMatInverseView, Setter::Matrix, kAutoMatInverseView},
    {param::kScreenWidth, Setter::Int, kAutoScreenWidth},
    {param::kScreenHeight, Setter::Int, kAutoScreenHeight},
};

// These bits start again at 0x1 and overlap those of the matrix table, so the two results must
// stay in separate masks.
const ProbedName kMaterialAndSceneNames[] = {
    {param::kMaterialDiffuse, Setter::Vector, kAutoMaterialDiffuse},
    {param::kMaterialSpecular, Setter::Vector, kAutoMaterialSpecular},
    {param::kMaterialAmbient, Setter::Vector, kAutoMaterialAmbient},
    {param::kAmbientColour, Setter::Vector, kAutoAmbientColour},
    {param::kAmbientIntensity, Setter::Float, kAutoAmbientIntensity},
    {param::kCurNumBones, Setter::Int, kAutoCurNumBones},
    {param::kFogStart, Setter::Float, kAutoFogStart},
    {param::kFogEnd, Setter::Float, kAutoFogEnd},
    {param::kFogColour, Setter::Vector, kAutoFogColour},
    {param::kFogEnabled, Setter::Bool, kAutoFogEnabled},
    {param::kFrameTime, Setter::Float, kAutoFrameTime},
    {param::kGameTime, Setter::Float, kAutoGameTime},
    {param::kAbsoluteTime, Setter::Float, kAutoAbsoluteTime},
    {param::kTimePaused, Setter::Bool, kAutoTimePaused},
    {param::kNumberOfLights, Setter::Int, kAutoNumberOfLights},
    {param::kShadowTexture, Setter::Texture, kAutoShadowTexture},
};

// Member names only; LightName adds the array name and slot. The bits repeat for every slot
// because each slot has its own mask.
const ProbedName kLightMembers[] = {
    {param::kLightType, Setter::Int, kAutoLightType},
    {param::kLightPosition, Setter::Vector, kAutoLightPosition},
    {param::kLightDirection, Setter::Vector, kAutoLightDirection, {0.0f, 1.0f, 0.0f, 0.0f}},
    {param::kLightColour, Setter::Vector, kAutoLightColour, {1.0f, 1.0f, 1.0f, 1.0f}},
    {param::kLightRange, Setter::Float, kAutoLightRange, {}, kLightPlaceholder},
    {param::kLightFalloff, Setter::Float, kAutoLightFalloff, {}, kLightPlaceholder},
    {param::kLightInnerAngle, Setter::Float, kAutoLightInnerAngle, {}, kLightPlaceholder},
    {param::kLightOuterAngle, Setter::Float, kAutoLightOuterAngle, {}, kLightPlaceholder},
    {param::kLightEnabled, Setter::Bool, kAutoLightEnabled},
    {param::kLightShadowActive, Setter::Bool, kAutoLightShadowActive},
};

// The stored records count the leading names of each table as automatic: the matrices
// and camera vectors, every material and scene value but the shadow texture, and the
// light members but the shadow switch.
constexpr size_t kAutomaticMatrixNames = 11;
constexpr size_t kAutomaticSceneNames = 15;
constexpr size_t kAutomaticLightMembers = 9;

// Slot 2 gives the light array's name, then "[2].", then the member.
std::string LightName(int slot, const char* member) {
    return std::string(param::kLightArray) + "[" + std::to_string(slot) + "]." + member;
}

// The name is passed apart from the row because light members are tried under their full indexed
// name. The call writes the placeholder into the effect, so probing changes the parameter's value.
bool Probe(gfx::Effect& effect, const std::string& name, const ProbedName& probed) {
    // Stands as the failure result for a setter that no case handles.
    os::Result result = os::D3DERR_INVALIDCALL;
    switch (probed.setter) {
    case Setter::Matrix:
        result = effect.SetMatrix(name, gfx::Matrix{});
        break;
    case Setter::MatrixArray:
        result = effect.SetMatrixArray(name, {});
        break;
    case Setter::Vector:
        result = effect.SetVector(name, probed.vector);
        break;
    case Setter::Float:
        result = effect.SetFloat(name, probed.number);
        break;
    case Setter::Int:
        result = effect.SetInt(name, 0);
        break;
    case Setter::Bool:
        result = effect.SetBool(name, false);
        break;
    case Setter::Texture:
        result = effect.SetTexture(name, nullptr);
        break;
    }
    return os::Succeeded(result);
}

// N comes from the table itself, so a new row is probed without any count to update.
template <size_t N>
uint32_t ProbeAll(gfx::Effect& effect, const ProbedName (&names)[N]) {
    uint32_t mask = 0;
    for (const ProbedName& probed : names) {
        if (Probe(effect, probed.name, probed)) mask |= probed.bit;
    }
    return mask;
}

}  // namespace

EffectAutoParameterMasks GetEffectAutoParameterFlags(gfx::Effect* effect) {
    EffectAutoParameterMasks masks;
    if (!effect) return masks;
    masks.matrices = ProbeAll(*effect, kMatrixNames);
    masks.materialAndScene = ProbeAll(*effect, kMaterialAndSceneNames);
    // Eight slots of ten members make 80 setter calls, each with a freshly built name.
    for (int slot = 0; slot < kAutoLightSlots; ++slot) {
        for (const ProbedName& member : kLightMembers) {
            if (Probe(*effect, LightName(slot, member.name), member)) masks.lights[slot] |= member.bit;
        }
    }
    return masks;
}

// Searches matrices, then scene values, then lights. A name that matches nothing costs 72 built
// light names, nine members for each of eight slots.
bool IsAutomaticEffectParameter(std::string_view name) {
    for (size_t i = 0; i < kAutomaticMatrixNames; ++i) {
        if (NamesEqualIgnoringCase(name, kMatrixNames[i].name)) return true;
    }
    for (size_t i = 0; i < kAutomaticSceneNames; ++i) {
        if (NamesEqualIgnoringCase(name, kMaterialAndSceneNames[i].name)) return true;
    }
    for (int slot = 0; slot < kAutoLightSlots; ++slot) {
        for (size_t i = 0; i < kAutomaticLightMembers; ++i) {
            if (NamesEqualIgnoringCase(name, LightName(slot, kLightMembers[i].name))) return true;
        }
    }
    return false;
}
