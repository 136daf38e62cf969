/*
 * Finds out which of the listed parameter names an effect accepts, and whether a given name counts
 * as automatic. Both answers come from the same three tables. GetEffectAutoParameterFlags goes
 * through every row, tries to set that name on the effect and gathers the bits of the sets that
 * succeed. IsAutomaticEffectParameter needs no effect: it compares a name with the leading rows of
 * each table, so the order of the rows is part of the rule. Light names are put together from a
 * slot number and a member row.
 */
#include "Halvorn/Hvn/ModelInfo/auto_parameters.h"

#include <string>

#include "Halvorn/Hvn/ModelInfo/name_compare.h"
#include "platform/gfx/effect/effect.h"

namespace {

enum class Setter { Matrix, MatrixArray, Vector, Float, Int, Bool, Texture };

// A name to try, the kind of set call to try it with, and the mask bit it earns. Only Vector rows
// use vector and only Float rows use number; a row that leaves them out writes zeros.
struct ProbedName {
    const char* name;
    Setter setter;
    uint32_t bit;
    gfx::Vec4 vector = {0.0f, 0.0f, 0.0f, 0.0f};
    float number = 0.0f;
};

constexpr float kLightPlaceholder = 1000.0f;

// The first eleven rows are the automatic ones. A row inserted among them pushes
// vCameraFocalPosition out of that set unless kAutomaticMatrixNames grows too; the last four are
// probed only.
const ProbedName kMatrixNames[] = {
    {"matWorldViewProj", Setter::Matrix, kAutoMatWorldViewProj},
    {"matWorldView", Setter::Matrix, kAutoMatWorldView},
    {"matWorldProj", Setter::Matrix, kAutoMatWorldProj},
    {"matViewProj", Setter::Matrix, kAutoMatViewProj},
    {"matWorld", Setter::Matrix, kAutoMatWorld},
    {"matView", Setter::Matrix, kAutoMatView},
    {"matProj", Setter::Matrix, kAutoMatProj},
    {"matBoneWorldMatrixArray", Setter::MatrixArray, kAutoMatBoneWorldMatrixArray},
    {"vCameraPosition", Setter::Vector, kAutoCameraPosition},
    {"vCameraDirection", Setter::Vector, kAutoCameraDirection},
    {"vCameraFocalPosition", Setter::Vector, kAutoCameraFocalPosition},
    {"matViewToLightProj", Setter::Matrix, kAutoMatViewToLightProj},
    {"matInverseView", Setter::Matrix, kAutoMatInverseView},
    {"iScreenWidth", Setter::Int, kAutoScreenWidth},
    {"iScreenHeight", Setter::Int, kAutoScreenHeight},
};

const ProbedName kMaterialAndSceneNames[] = {
    {"colourMaterialDiffuse", Setter::Vector, kAutoMaterialDiffuse},
    {"colourMaterialSpecular", Setter::Vector, kAutoMaterialSpecular},
    {"colourMaterialAmbient", Setter::Vector, kAutoMaterialAmbient},
    {"colourAmbient", Setter::Vector, kAutoAmbientColour},
    {"fAmbientIntensity", Setter::Float, kAutoAmbientIntensity},
    {"CurNumBones", Setter::Int, kAutoCurNumBones},
    {"fFogStart", Setter::Float, kAutoFogStart},
    {"fFogEnd", Setter::Float, kAutoFogEnd},
    {"colourFogColour", Setter::Vector, kAutoFogColour},
    {"bFogEnabled", Setter::Bool, kAutoFogEnabled},
    {"fFrameTime", Setter::Float, kAutoFrameTime},
    {"fGameTime", Setter::Float, kAutoGameTime},
    {"fAbsoluteTime", Setter::Float, kAutoAbsoluteTime},
    {"bIsTimePaused", Setter::Bool, kAutoTimePaused},
    {"iNumberOfLights", Setter::Int, kAutoNumberOfLights},
    {"textureShadow", Setter::Texture, kAutoShadowTexture},
};

// These are the parts after the dot; LightName adds the slot. The empty braces in the Float rows
// fill the unused vector so that the placeholder lands in number.
const ProbedName kLightMembers[] = {
    {"iType", Setter::Int, kAutoLightType},
    {"vPosition", Setter::Vector, kAutoLightPosition},
    {"vDirection", Setter::Vector, kAutoLightDirection, {0.0f, 1.0f, 0.0f, 0.0f}},
    {"colour", Setter::Vector, kAutoLightColour, {1.0f, 1.0f, 1.0f, 1.0f}},
    {"fRange", Setter::Float, kAutoLightRange, {}, kLightPlaceholder},
    {"fFalloff", Setter::Float, kAutoLightFalloff, {}, kLightPlaceholder},
    {"fInnerAngle", Setter::Float, kAutoLightInnerAngle, {}, kLightPlaceholder},
    {"fOuterAngle", Setter::Float, kAutoLightOuterAngle, {}, kLightPlaceholder},
    {"bEnabled", Setter::Bool, kAutoLightEnabled},
    {"bShadowActive", Setter::Bool, kAutoLightShadowActive},
};

// The stored records count the leading names of each table as automatic: the matrices
// and camera vectors, every material and scene value but the shadow texture, and the
// light members but the shadow switch.
constexpr size_t kAutomaticMatrixNames = 11;
constexpr size_t kAutomaticSceneNames = 15;
constexpr size_t kAutomaticLightMembers = 9;

// Slot 0 and "vPosition" give "light[0].vPosition".
std::string LightName(int slot, const char* member) { return "light[" + std::to_string(slot) + "]." + member; }

// The probe is a real set call, so an accepted name is left holding the row's value or the zero,
// false or null written here. Callers should set the true values afterwards.
bool Probe(gfx::Effect& effect, const std::string& name, const ProbedName& probed) {
    // Starts as a failure, so a setter that matches no case counts as a name not accepted.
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

// The row count comes from the array itself, so a row added to a table is probed without further
// change.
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
    // Without an effect nothing is probed and no bit is set.
    if (!effect) return masks;
    masks.matrices = ProbeAll(*effect, kMatrixNames);
    masks.materialAndScene = ProbeAll(*effect, kMaterialAndSceneNames);
    for (int slot = 0; slot < kAutoLightSlots; ++slot) {
        for (const ProbedName& member : kLightMembers) {
            // Each slot has its own mask, so the same member bit can be set for one light and
            // clear for another.
            if (Probe(*effect, LightName(slot, member.name), member)) masks.lights[slot] |= member.bit;
        }
    }
    return masks;
}

// Letter case is ignored here, whereas the probes pass the table's exact spelling to the effect.
bool IsAutomaticEffectParameter(std::string_view name) {
    for (size_t i = 0; i < kAutomaticMatrixNames; ++i) {
        if (NamesEqualIgnoringCase(name, kMatrixNames[i].name)) return true;
    }
    for (size_t i = 0; i < kAutomaticSceneNames; ++i) {
        if (NamesEqualIgnoringCase(name, kMaterialAndSceneNames[i].name)) return true;
    }
    for (int slot = 0; slot < kAutoLightSlots; ++slot) {
        // Stops before the last row, so "light[0].bShadowActive" is not automatic although it is
        // probed.
        for (size_t i = 0; i < kAutomaticLightMembers; ++i) {
            if (NamesEqualIgnoringCase(name, LightName(slot, kLightMembers[i].name))) return true;
        }
    }
    return false;
}
