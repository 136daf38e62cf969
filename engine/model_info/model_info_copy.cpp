/*
 * Makes one model information a copy of another, with parameter slots and texture references of
 * its own. CopyFrom gives back the old textures, takes over the plain fields, then copies the
 * parameter store and points the main and material tables into it. The store has to come before
 * the tables, because each entry is carried over from the source's store to the copy's by its slot
 * number.
 */
#include <algorithm>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture_manager.h"
#include "engine/model_info/model_info.h"

namespace {

// The same slot number in the copy's own store.
ShaderParam* Rebase(ShaderParam* entry, const ShaderParam* sourceStore, ShaderParam* store) {
    // The pointer difference is the slot number, so an entry at slot 5 of the source becomes slot
    // 5 of this store. An empty entry stays null, which also covers a source that has no store
    // yet.
    return entry ? store + (entry - sourceStore) : nullptr;
}

}  // namespace

void CModelInfo::CopyFrom(const CModelInfo& source) {
    // Has to run while the old slots still hold their textures: CopyParameterStore later
    // overwrites or frees those slots, and the references would be lost with them.
    ReleaseTextures();
    std::copy(std::begin(source.m_modelFileName), std::end(source.m_modelFileName), m_modelFileName);
    std::copy(std::begin(source.m_collisionMeshName), std::end(source.m_collisionMeshName), m_collisionMeshName);
    m_mainEffectIndex = source.m_mainEffectIndex;
    const int32_t* indices = &source.m_materialEffectIndices[0][0];
    std::copy(indices, indices + kMeshLevels * kMaterialsPerLevel, &m_materialEffectIndices[0][0]);
    m_collisionShapes = source.m_collisionShapes;
    m_collisionShapeCount = source.m_collisionShapeCount;
    m_tagPoints.CopyFrom(source.m_tagPoints);
    m_tagPointCount = source.m_tagPointCount;
    m_eventEffects.reset();
    if (source.m_eventEffects) {
        // Called for its side effect: it makes the table that the next line fills, and any valid
        // index would do.
        EditEventEffect(0);
        std::copy_n(source.m_eventEffects.get(), kEventEffectCount, m_eventEffects.get());
    }

    m_physicsEnabled = source.m_physicsEnabled;
    m_mass = source.m_mass;
    m_density = source.m_density;
    m_restitution = source.m_restitution;
    m_staticFriction = source.m_staticFriction;
    m_dynamicFriction = source.m_dynamicFriction;
    m_linearDamping = source.m_linearDamping;
    m_angularDamping = source.m_angularDamping;
    m_physics2D = source.m_physics2D;
    m_defaultForce = source.m_defaultForce;
    std::copy(std::begin(source.m_thrustForces), std::end(source.m_thrustForces), m_thrustForces);
    m_collisionGroup = source.m_collisionGroup;
    m_sphereRadius = source.m_sphereRadius;
    m_collisionDamage = source.m_collisionDamage;
    m_damageAtMinSpeed = source.m_damageAtMinSpeed;
    m_damageAtMaxSpeed = source.m_damageAtMaxSpeed;
    m_useSpriteMask = source.m_useSpriteMask;
    m_spriteFlags = source.m_spriteFlags;
    m_visualDirections = source.m_visualDirections;
    m_directionMethod = source.m_directionMethod;

    // Set after ReleaseTextures, which starts handing slots out from 0 again. With the source's
    // count, the slots behind the copied entries are known as handed out.
    m_parameterCount = source.m_parameterCount;
    CopyParameterStore(source);
    const ShaderParam* sourceStore = source.m_parameterStore.get();
    for (int entry = 0; entry < kParameterEntries; ++entry) {
        m_mainParameters[entry] = Rebase(source.m_mainParameters[entry], sourceStore, m_parameterStore.get());
    }
    m_materialParameters.reset();
    // Without tables in the source the copy has none either, and its material entries read as
    // empty.
    if (!source.m_materialParameters) return;
    m_materialParameters = std::make_unique<MaterialTables>();
    for (int level = 0; level < kMeshLevels; ++level) {
        for (int material = 0; material < kMaterialsPerLevel; ++material) {
            for (int entry = 0; entry < kParameterEntries; ++entry) {
                m_materialParameters->entries[level][material][entry] = Rebase(
                    source.m_materialParameters->entries[level][material][entry], sourceStore, m_parameterStore.get());
            }
        }
    }
}

void CModelInfo::CopyParameterStore(const CModelInfo& source) {
    if (!source.m_parameterStore) {
        m_parameterStore.reset();
        return;
    }
    if (!m_parameterStore) m_parameterStore = std::make_unique<ShaderParam[]>(kShaderParamSlots);
    for (int i = 0; i < kShaderParamSlots; ++i) {
        ShaderParam& slot = m_parameterStore[i];
        slot = source.m_parameterStore[i];
        // A reference of the copy's own, so either side can give its textures back alone.
        if (slot.m_texture) {
            slot.m_texture = g_pTextureManager ? g_pTextureManager->DuplicateTexture(slot.m_texture) : nullptr;
        }
    }
}
