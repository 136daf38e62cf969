/*
 * Draws an instance by walking its frame hierarchy and sending each enabled container among the
 * first four down the skinned or the rigid path. Both choose an effect for each material, upload
 * its parameters where needed and draw through its passes, or with fixed-function state when there
 * is no effect. The view, projection, pass number, camera and shadow effect come from
 * g_ModelRenderState, which has to be filled before Render. Update has to run first as well, since
 * the combined transforms are read here. m_currentContainer picks the per-container slot
 * throughout, so the helpers work only within the walk.
 */
#include <algorithm>

#include "basics/logging.h"
#include "engine/camera/camera.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/model_render_state.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/effect/standard_parameters.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_draw.h"

namespace {

// Shared effect positions a model information may name.
constexpr int32_t kLastModelEffectIndex = 127;

// Effect indices start at 1 and the table at 0: index 9 is g_SharedEffects[8]. Index 0, an index
// out of range and an entry without an effect all give null.
const SharedEffect* SharedEntry(int32_t index) {
    if (index < 1 || index > kSharedEffectCapacity || g_SharedEffects[index - 1].m_effect == nullptr) return nullptr;
    return &g_SharedEffects[index - 1];
}

gfx::Texture* TextureOf(const CModelMeshContainer& container, int material) {
    return static_cast<size_t>(material) < container.textures.size() ? container.textures[material] : nullptr;
}

// What every pass of an effect draws with: the material, and its texture when it has one.
void UseMaterial(gfx::Device* device, const CModelMeshContainer& container, int material) {
    device->SetMaterial(container.materials[material].colours);
    // A material without a texture leaves stage 0 as it was.
    if (gfx::Texture* texture = TextureOf(container, material)) device->SetTexture(0, texture);
}

}  // namespace

// The effect to draw one material with, and the masks that say which parameters it takes. A null
// effect means the fixed-function path. alpha puts the material off from the main pass; own marks
// the instance's material effect, which the private copy must not replace.
struct CSkinnedModel::EffectChoice {
    gfx::Effect* effect = nullptr;
    const EffectAutoParameterMasks* masks = nullptr;
    bool alpha = false;
    bool own = false;
};

// Picks the effect by rising priority: the instance's override, the model information's main
// effect, its entry for this material, and above them all the instance's own material effect. With
// a main index of 5 and a material index of 9, entry 9 is used; a material index of 0 leaves 5. An
// index in range wins even if its entry holds no effect, and the result is then empty rather than
// the override.
CSkinnedModel::EffectChoice CSkinnedModel::ChooseEffect(int material) const {
    const int c = m_currentContainer;
    if (m_materialEffects[c][material] != nullptr) {
        return {m_materialEffects[c][material].get(), &m_materialMasks[c][material], false, true};
    }
    int32_t index = SharedEntry(m_effectOverride) != nullptr ? m_effectOverride : 0;
    if (m_modelInfo != nullptr) {
        const int32_t main = m_modelInfo->m_mainEffectIndex;
        const int32_t own = m_modelInfo->m_materialEffectIndices[c][material];
        if (main >= 1 && main <= kLastModelEffectIndex) index = main;
        if (own >= 1 && own <= kLastModelEffectIndex) index = own;
    }
    const SharedEffect* entry = SharedEntry(index);
    if (entry == nullptr) return {};
    return {entry->m_effect.get(), &entry->m_masks, entry->m_alpha, false};
}

// ChooseEffect hands these masks out with the effect in the same slot of m_materialEffects, so
// they have to be bound again when that effect is replaced. Slots out of range are ignored.
void CSkinnedModel::BindMaterialEffect(gfx::Effect* effect, int container, int material) {
    if (container < 0 || container >= kModelContainerSlots || material < 0 || material >= kModelMaterialSlots) return;
    m_materialMasks[container][material] = GetEffectAutoParameterFlags(effect);
}

void CSkinnedModel::Render(gfx::Device* device) {
    const CModelRenderState& state = g_ModelRenderState;
    // These matrices are the same for the whole model, so they are set once before the walk.
    if (state.shadowEffect != nullptr) {
        state.shadowEffect->SetMatrix(gfx::param::kMatWorldView, gfx::MatrixMultiply(m_worldMatrix, state.view));
        state.shadowEffect->SetMatrix(gfx::param::kMatProj, state.projection);
    }
    m_currentContainer = 0;
    DrawFrames(device, m_rootFrame);
}

// Containers are numbered as the set-up numbered them: a frame's, its siblings', then its
// children's.
void CSkinnedModel::DrawFrames(gfx::Device* device, gfx::Frame* frame) {
    if (frame == nullptr) return;
    for (gfx::MeshContainer* container = frame->meshContainer; container != nullptr; container = container->next) {
        auto* ours = dynamic_cast<CModelMeshContainer*>(container);
        auto* owner = dynamic_cast<CModelFrame*>(frame);
        // Only four containers have state of their own.
        if (ours != nullptr && owner != nullptr && m_currentContainer < kModelContainerSlots) {
            DrawContainer(device, *ours, owner->combinedTransformation);
        }
        // Containers that are not drawn count too; otherwise later ones would use the wrong slot's
        // effects, masks and enabled flag.
        ++m_currentContainer;
    }
    DrawFrames(device, frame->sibling);
    DrawFrames(device, frame->firstChild);
}

void CSkinnedModel::DrawContainer(gfx::Device* device, CModelMeshContainer& container, const gfx::Matrix& combined) {
    if (!m_containerEnabled[m_currentContainer] || container.mesh == nullptr) return;
    if (container.skinInfo != nullptr && !container.boneCombinations.empty()) {
        DrawSkinned(device, container);
    } else {
        DrawRigid(device, container, combined);
    }
}

void CSkinnedModel::DrawSkinned(gfx::Device* device, CModelMeshContainer& container) {
    bool switchedOn = false;
    if (container.softwareVertexProcessing) {
        // Made for a device whose vertex shaders cannot skin: a device that processes
        // vertices in hardware alone cannot draw it.
        if ((device->GetBehaviourFlags() & gfx::kCreateHardwareVertexProcessing) != 0) return;
        // Remembers whether this call made the switch, so that a device already in software mode
        // is not taken out of it afterwards.
        switchedOn = !device->GetSoftwareVertexProcessing() && os::Succeeded(device->SetSoftwareVertexProcessing(true));
    }
    DrawGroups(device, container);
    if (switchedOn) device->SetSoftwareVertexProcessing(false);
}

// Draws a skinned mesh one bone group at a time. Each group refills the shared palette with the
// bones it uses, so its palette has to be uploaded and drawn before the next group overwrites it.
void CSkinnedModel::DrawGroups(gfx::Device* device, CModelMeshContainer& container) {
    const CModelRenderState& state = g_ModelRenderState;
    for (uint32_t group = 0; group < container.boneCombinations.size(); ++group) {
        const gfx::BoneCombination& combination = container.boneCombinations[group];
        for (uint32_t slot = 0; slot < container.paletteEntries && slot < g_SkinningPalette.size(); ++slot) {
            const uint32_t bone = combination.boneIds[slot];
            // A slot without a usable bone is passed over and keeps its earlier matrix.
            if (bone >= container.boneMatrixPointers.size() || container.boneMatrixPointers[bone] == nullptr) continue;
            // Bone offset, then the bone frame's combined transform, then the view: the palette
            // takes vertices from the mesh's bind pose straight to view space.
            g_SkinningPalette[slot] = gfx::MatrixMultiply(
                gfx::MatrixMultiply(container.boneOffsets[bone], *container.boneMatrixPointers[bone]), state.view);
        }
        // A group is drawn once, with the material its faces have.
        const int material = static_cast<int>(combination.attribId);
        if (material >= kModelMaterialSlots || material >= static_cast<int>(container.materials.size())) continue;
        device->SetTexture(0, TextureOf(container, material));
        const EffectChoice choice = ChooseEffect(material);
        if (choice.effect == nullptr) {
            if (!DrawPlain(device, container, group, material)) return;
            continue;
        }
        // The combined transform is the identity because the palette already holds each bone's
        // placement in the world.
        UploadAll(*choice.effect, *choice.masks, container.materials[material], gfx::MatrixIdentity(), material, true,
                  container.maxVertexInfluences);
        if ((choice.masks->matrices & kAutoMatBoneWorldMatrixArray) != 0) {
            const size_t entries = std::min<size_t>(container.paletteEntries, g_SkinningPalette.size());
            choice.effect->SetMatrixArray(gfx::param::kMatBoneWorldMatrixArray, {g_SkinningPalette.data(), entries});
        }
        if (!DrawWithEffect(device, *choice.effect, container, group, material)) return;
    }
}

// True when the private effect can be drawn with the parameters it already holds. That takes
// lights that all still exist and have not changed, and a bounding sphere outside the camera's
// view. A visible model, or a state without a camera, is uploaded afresh.
bool CSkinnedModel::CanKeepParameters(int material) {
    if (!m_usePrivateEffect || !m_parametersKept || m_privateEffect == nullptr) return false;
    for (int32_t i = 0; i < m_lightCounts[material]; ++i) {
        const CLight* light = g_pLightManager != nullptr ? g_pLightManager->FindLightByID(m_lightIds[material][i]) : nullptr;
        if (light == nullptr || light->IsDirty()) return false;
    }
    const CCamera* camera = g_ModelRenderState.camera;
    return camera != nullptr && !camera->IsSphereVisible(m_worldPosition, GetBoundingRadius());
}

void CSkinnedModel::DrawRigid(gfx::Device* device, CModelMeshContainer& container, const gfx::Matrix& combined) {
    const CModelRenderState& state = g_ModelRenderState;
    device->SetTransform(gfx::TransformState::World, combined);
    const int materials = std::min(static_cast<int>(container.materials.size()), kModelMaterialSlots);
    for (int m = 0; m < materials; ++m) {
        EffectChoice choice = ChooseEffect(m);
        if (state.passNumber == kMainRenderPass && choice.alpha) {
            // The flag records that the model still needs its alpha drawing. The container ends
            // here, so its later materials are not drawn in this pass either.
            m_alphaDeferred = true;
            return;
        }
        if (state.passNumber == kShadowRenderPass && state.shadowEffect != nullptr) {
            if (!DrawWithEffect(device, *state.shadowEffect, container, static_cast<uint32_t>(m), m)) return;
            continue;
        }
        if (choice.effect == nullptr) {
            if (!DrawPlain(device, container, static_cast<uint32_t>(m), m)) return;
            continue;
        }
        // The private copy stands in for the shared effect, but the masks stay those of the shared
        // entry it was chosen from.
        if (!choice.own && m_privateEffect != nullptr) choice.effect = m_privateEffect.get();
        if (!CanKeepParameters(m)) UploadAll(*choice.effect, *choice.masks, container.materials[m], combined, m, false, 0);
        // The copy is taken after the upload, so it starts with the values just set. It is made
        // once, from the first material drawn with a shared effect, and serves later such
        // materials too.
        if (m_usePrivateEffect && m_privateEffect == nullptr && !choice.own) {
            m_privateEffect = std::make_unique<gfx::Effect>(*choice.effect);
            m_parametersKept = true;
        }
        if (!DrawWithEffect(device, *choice.effect, container, static_cast<uint32_t>(m), m)) return;
    }
}

// Material and texture are set inside each pass, after the pass has applied its own state. False
// means the container has been switched off and the caller has to stop drawing it.
bool CSkinnedModel::DrawWithEffect(gfx::Device* device, gfx::Effect& effect, CModelMeshContainer& container,
                                   uint32_t subset, int material) {
    const os::Result result = gfx::DrawEffectPasses(effect, [&] {
        effect.CommitChanges();
        UseMaterial(device, container, material);
        return gfx::DrawSubset(device, *container.mesh, subset);
    });
    if (os::Failed(result)) FailContainer(container, result);
    return os::Succeeded(result);
}

// Without an effect the fixed-function material and texture draw the main and deferred
// passes; the shadow pass takes them as they are.
bool CSkinnedModel::DrawPlain(gfx::Device* device, CModelMeshContainer& container, uint32_t subset, int material) {
    if (g_ModelRenderState.passNumber < kShadowRenderPass) {
        device->SetMaterial(container.materials[material].colours);
        device->SetTexture(0, TextureOf(container, material));
    }
    const os::Result drawn = gfx::DrawSubset(device, *container.mesh, subset);
    if (os::Failed(drawn)) FailContainer(container, drawn);
    return os::Succeeded(drawn);
}

// Switches the current container off, so later frames skip it and the error is not logged again
// for each of them. It stays off until something sets its flag again, as ForgetContainers does.
void CSkinnedModel::FailContainer(const CModelMeshContainer& container, os::Result error) {
    m_containerEnabled[m_currentContainer] = false;
    m_lastDrawError = error;
    LogHResult(error, container.name.c_str());
}
