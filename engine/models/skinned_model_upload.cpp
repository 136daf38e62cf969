/*
 * Fills an effect's parameters for drawing one material of a skinned model. UploadAll sends
 * matrices, material and scene values, lights and then stored parameters, so a stored parameter
 * that shares a name with an automatic one is written last and wins. Mask bits pick the automatic
 * parameters; the stored ones go by name instead. Values come from g_ModelRenderState, the camera
 * globals and g_pLightManager, and the model keeps per material which lights it used and whether a
 * texture was set.
 */
#include <algorithm>
#include <string>

#include "engine/camera/camera_globals.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "engine/graphics/texture.h"
#include "engine/model_info/model_info.h"
#include "engine/models/model_render_state.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "platform/gfx/effect/standard_parameters.h"
#include "platform/os/text.h"

namespace {

namespace param = gfx::param;

gfx::Vec4 Point(const CVector3& v) { return {v.x, v.y, v.z, 1.0f}; }
gfx::Vec4 Colour(const gfx::ColourValue& c) { return {c.r, c.g, c.b, c.a}; }

// combined takes the model to the world. Vectors are rows, so products read left to right:
// combined, then view, then projection.
void UploadMatrices(gfx::Effect& effect, uint32_t mask, const gfx::Matrix& combined) {
    const CModelRenderState& state = g_ModelRenderState;
    const gfx::Matrix worldView = gfx::MatrixMultiply(combined, state.view);
    if (mask & kAutoMatWorldViewProj) {
        effect.SetMatrix(param::kMatWorldViewProj, gfx::MatrixMultiply(worldView, state.projection));
    }
    if (mask & kAutoMatWorldView) effect.SetMatrix(param::kMatWorldView, worldView);
    if (mask & kAutoMatWorldProj) {
        effect.SetMatrix(param::kMatWorldProj, gfx::MatrixMultiply(combined, state.projection));
    }
    if (mask & kAutoMatViewProj) {
        effect.SetMatrix(param::kMatViewProj, gfx::MatrixMultiply(state.view, state.projection));
    }
    if (mask & kAutoMatWorld) effect.SetMatrix(param::kMatWorld, combined);
    if (mask & kAutoMatView) effect.SetMatrix(param::kMatView, state.view);
    if (mask & kAutoMatProj) effect.SetMatrix(param::kMatProj, state.projection);
    // With no camera pointer the effect keeps the value it had; the same holds for the two camera
    // parameters below.
    if ((mask & kAutoCameraPosition) && g_pCameraPosition) {
        effect.SetVector(param::kCameraPosition, Point(*g_pCameraPosition));
    }
    if ((mask & kAutoCameraDirection) && g_pCameraDirection) {
        effect.SetVector(param::kCameraDirection, Point(*g_pCameraDirection));
    }
    if ((mask & kAutoCameraFocalPosition) && g_pCameraTarget) {
        effect.SetVector(param::kCameraFocalPosition, Point(*g_pCameraTarget));
    }
    if (mask & kAutoMatViewToLightProj) effect.SetMatrix(param::kMatViewToLightProj, state.viewToLightProjection);
    // A view matrix without an inverse gives the identity instead of stopping the upload.
    if (mask & kAutoMatInverseView) {
        effect.SetMatrix(param::kMatInverseView, gfx::MatrixInverse(state.view).value_or(gfx::MatrixIdentity()));
    }
    if (mask & kAutoScreenWidth) effect.SetInt(param::kScreenWidth, state.screenWidth);
    if (mask & kAutoScreenHeight) effect.SetInt(param::kScreenHeight, state.screenHeight);
}

void UploadMaterialAndScene(gfx::Effect& effect, uint32_t mask, const gfx::MaterialColours& colours, bool skinned,
                            uint32_t maxInfluences) {
    const CModelRenderState& state = g_ModelRenderState;
    if (mask & kAutoMaterialDiffuse) effect.SetVector(param::kMaterialDiffuse, Colour(colours.diffuse));
    if (mask & kAutoMaterialSpecular) effect.SetVector(param::kMaterialSpecular, Colour(colours.specular));
    if (mask & kAutoMaterialAmbient) {
        const gfx::ColourValue& a = colours.ambient;
        const gfx::ColourValue& e = colours.emissive;
        // The ambient term is a quarter of the ambient colour plus the whole emissive colour: red
        // 0.8 with emissive 0.1 gives 0.25 * 0.8 + 0.1 = 0.3. Alpha is a plain sum, and nothing is
        // clamped here.
        effect.SetVector(param::kMaterialAmbient,
                         {0.25f * a.r + e.r, 0.25f * a.g + e.g, 0.25f * a.b + e.b, a.a + e.a});
    }
    if (!skinned && (mask & kAutoAmbientColour)) effect.SetVector(param::kAmbientColour, state.ambientColour);
    if (!skinned && (mask & kAutoAmbientIntensity)) effect.SetFloat(param::kAmbientIntensity, state.ambientIntensity);
    if (skinned && (mask & kAutoCurNumBones)) {
        // The effect takes the influence count less one: 4 influences give 3. The cast comes
        // before the subtraction, so 0 gives -1 and not a wrapped unsigned value.
        effect.SetInt(param::kCurNumBones, static_cast<int32_t>(maxInfluences) - 1);
    }
    if (mask & kAutoFogStart) effect.SetFloat(param::kFogStart, state.fogStart);
    if (mask & kAutoFogEnd) effect.SetFloat(param::kFogEnd, state.fogEnd);
    if (mask & kAutoFogColour) effect.SetVector(param::kFogColour, state.fogColour);
    if (mask & kAutoFogEnabled) effect.SetBool(param::kFogEnabled, state.fogEnabled);
    if (mask & kAutoFrameTime) effect.SetFloat(param::kFrameTime, state.frameTime);
    if (mask & kAutoGameTime) effect.SetFloat(param::kGameTime, state.gameTime);
    if (mask & kAutoAbsoluteTime) effect.SetFloat(param::kAbsoluteTime, state.absoluteTime);
    if (mask & kAutoTimePaused) effect.SetBool(param::kTimePaused, state.timePaused);
}

void UploadLight(gfx::Effect& effect, uint32_t mask, int slot, const CLight& light) {
    const auto name = [slot](const char* member) {
        return os::FormatNarrow("%s[%d].%s", param::kLightArray, slot, member);
    };
    const float* c = light.GetColour();
    const CVector3 direction = light.GetDirection();
    if (mask & kAutoLightType) effect.SetInt(name(param::kLightType), light.GetKind());
    if (mask & kAutoLightEnabled) effect.SetBool(name(param::kLightEnabled), light.IsEnabled());
    if (mask & kAutoLightPosition) effect.SetVector(name(param::kLightPosition), Point(light.GetPosition()));
    // The direction is sent reversed: (0, -1, 0) becomes (0, 1, 0). Its w is 0, so a matrix's
    // translation does not apply to it.
    if (mask & kAutoLightDirection) {
        effect.SetVector(name(param::kLightDirection), {-direction.x, -direction.y, -direction.z, 0.0f});
    }
    if (mask & kAutoLightColour) effect.SetVector(name(param::kLightColour), {c[0], c[1], c[2], c[3]});
    if (mask & kAutoLightRange) effect.SetFloat(name(param::kLightRange), light.GetRange());
    if (mask & kAutoLightFalloff) effect.SetFloat(name(param::kLightFalloff), light.GetFalloff());
    if (mask & kAutoLightInnerAngle) effect.SetFloat(name(param::kLightInnerAngle), light.GetInnerCone());
    if (mask & kAutoLightOuterAngle) effect.SetFloat(name(param::kLightOuterAngle), light.GetOuterCone());
    if (mask & kAutoLightShadowActive) effect.SetBool(name(param::kLightShadowActive), light.IsShadowActive());
}

void UploadStored(gfx::Effect& effect, const ShaderParam& param, bool& textureSet) {
    // Bounds the loop over values and keeps a negative count from becoming a huge size_t.
    const int32_t count = std::clamp(param.m_elementCount, 0, ShaderParam::kMaxElements);
    switch (param.m_kind) {
    case kParamBool: {
        // A stored boolean takes a whole element of m_values, so each is converted to bool on its
        // own; ints and floats are read in place.
        bool values[ShaderParam::kMaxElements] = {};
        for (int32_t i = 0; i < count; ++i) values[i] = param.m_values[i] != 0;
        effect.SetBoolArray(param.m_name, {values, static_cast<size_t>(count)});
        break;
    }
    case kParamInt:
        effect.SetIntArray(param.m_name, {reinterpret_cast<const int32_t*>(param.m_values), static_cast<size_t>(count)});
        break;
    case kParamOldFloat:
    case kParamFloat:
        effect.SetFloatArray(param.m_name, {reinterpret_cast<const float*>(param.m_values), static_cast<size_t>(count)});
        break;
    case kParamTexture:
    case kParamCubeTexture: {
        gfx::EffectTexture texture;
        if (param.m_texture != nullptr) {
            texture = param.m_kind == kParamTexture ? gfx::EffectTexture(param.m_texture->GetTexture())
                                                     : gfx::EffectTexture(param.m_texture->GetCubeTexture());
        }
        // SetTexture stands left of the || so that it runs even when the flag is already true. One
        // success sets the flag, and a later failure does not clear it.
        textureSet = os::Succeeded(effect.SetTexture(param.m_name, texture)) || textureSet;
        break;
    }
    default:
        break;
    }
}

// An entry counts only when it is in use and the effect has a parameter of its name;
// UploadStoredParameters picks between two entries with this.
bool Names(const gfx::Effect& effect, const ShaderParam* param) {
    return param != nullptr && param->m_kind != kParamFree && effect.GetParameterByName(param->m_name) != nullptr;
}

}  // namespace

void CSkinnedModel::UploadAll(gfx::Effect& effect, const EffectAutoParameterMasks& masks, const gfx::Material& colours,
                              const gfx::Matrix& combined, int material, bool skinned, uint32_t maxInfluences) {
    UploadMatrices(effect, masks.matrices, combined);
    UploadMaterialAndScene(effect, masks.materialAndScene, colours.colours, skinned, maxInfluences);
    UploadLights(effect, masks, material);
    UploadStoredParameters(effect, material);
}

void CSkinnedModel::UploadLights(gfx::Effect& effect, const EffectAutoParameterMasks& masks, int material) {
    int32_t count = 0;
    const CLightManager* manager = g_pLightManager;
    // Walks the nearest lights and packs the relevant ones into slots without gaps: if the second
    // of three is skipped, the first and third take slots 0 and 1. Without a manager the count
    // stays 0.
    for (int32_t i = 0; manager != nullptr && i < manager->GetNearestCount() && count < kAutoLightSlots; ++i) {
        const CLight* light = manager->GetNearest(i);
        if (light == nullptr || !manager->IsLightRelevant(m_position, light->GetSlotIndex())) continue;
        // The mask belongs to the slot the light lands in, not to its place in the nearest list.
        UploadLight(effect, masks.lights[count], count, *light);
        if (light->IsShadowActive() && (masks.materialAndScene & kAutoShadowTexture)) {
            effect.SetTexture(param::kShadowTexture, g_ModelRenderState.shadowTexture);
        }
        // Ids are valid only below m_lightCounts[material]; later elements keep what an earlier
        // upload left.
        m_lightIds[material][count++] = light->GetUID();
    }
    m_lightCounts[material] = count;
    // Sent for 0 lights too, so the shader does not go on with the count of an earlier draw.
    if (masks.materialAndScene & kAutoNumberOfLights) effect.SetInt(param::kNumberOfLights, count);
}

void CSkinnedModel::UploadStoredParameters(gfx::Effect& effect, int material) {
    if (m_modelInfo == nullptr) return;
    bool& textureSet = m_textureSet[m_currentContainer][material];
    for (int entry = 0; entry < kParameterEntries; ++entry) {
        const ShaderParam* own = m_modelInfo->MaterialEntry(m_currentContainer, material, entry);
        const ShaderParam* main = m_modelInfo->m_mainParameters[entry];
        // The material's own entry takes precedence over the model's main one at the same index.
        // An own entry that names a parameter but is not applied still blocks the main one, so
        // nothing is sent for that index.
        if (Names(effect, own)) {
            if (own->m_applied) UploadStored(effect, *own, textureSet);
        } else if (Names(effect, main) && main->m_applied) {
            UploadStored(effect, *main, textureSet);
        }
    }
}
