/*
 * Builds an emitter's layers from a particle definition and governs its play state. The
 * constructor leaves one blank layer; SetUp swaps it for one per definition layer, and BuildLayer
 * copies in the limits, timings, looks and keyframes. Start, Restart and KillParticles then act on
 * all layers together with the one m_age clock they share, which IsBusy compares with the layers'
 * lives.
 */
#include "game/particles/particle_emitter.h"

#include <algorithm>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/model_info/model_info.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/particle_def.h"
#include "game/definitions/particle_def_manager.h"
#include "game/entities/world_resources.h"
#include "game/game_globals.h"

ParticleEmitter::ParticleEmitter() {
    m_kind = KindNumber(EntityKind::ParticleEmitter);
    // There is a layer from the start, so GetLayer can fall back on front() even before SetUp, or
    // when SetUp finds no definition.
    m_layers.emplace_back(this, 1);
    m_position = {0, 0, 0};
    m_active = 0;
    m_enabled = 1;
}

// The layers hold a pointer to this emitter, so they go first, while its other members still
// exist.
ParticleEmitter::~ParticleEmitter() { m_layers.clear(); }

void ParticleEmitter::RegisterProperties() {
    CEntity::RegisterProperties();
    m_ready = 1;
}

void ParticleEmitter::SetUp(int32_t definitionId, bool active) {
    CEntity::RegisterProperties();
    m_kind = KindNumber(EntityKind::ParticleEmitter);
    const ParticleDef* definition =
        g_pParticleDefManager ? g_pParticleDefManager->FindParticleDef(definitionId) : nullptr;
    // The base reset above has already run by this point, even though the layers stay untouched.
    if (!definition || definition->Layers().empty()) {
        m_ready = 1;
        return;
    }
    m_age = 0;
    m_position = {0, 0, 0};
    m_active = active ? 1 : 0;
    m_enabled = 1;
    m_stop = 0;
    // Shape, size, launch velocity, physics mode and model information belong to the whole emitter
    // and come from the first layer; those of later layers are not read here.
    const ParticleLayerDef& first = definition->GetLayer(0);
    m_emitterShape = first.m_emitterShape;
    m_emitterSize = first.m_emitterSize;
    m_launchVelocity = first.m_launchVelocity;
    m_physicsMode = first.m_physicsMode;
    m_modelInfo = first.GetModelInfo();
    m_layers.clear();
    // Layer numbers count from 1 while the definition's indices count from 0. A deque does not
    // move its elements when it grows at the end, so addresses of earlier layers stay good.
    for (size_t i = 0; i < definition->Layers().size(); ++i) m_layers.emplace_back(this, static_cast<int32_t>(i) + 1);
    for (size_t i = 0; i < m_layers.size(); ++i) BuildLayer(m_layers[i], definition->GetLayer(static_cast<int32_t>(i)));
    m_ready = 1;
}

void ParticleEmitter::BuildLayer(ParticleLayer& layer, const ParticleLayerDef& definition) {
    layer.m_liveCount = 0;
    layer.m_keyframeCount = 0;
    // The definition may ask for more particles than a layer has slots; the surplus is dropped.
    layer.m_maximumParticles = std::min(definition.m_maximumParticles, kParticleSlots);
    layer.m_burstCount = definition.m_burstCount;
    layer.m_emissionInterval = definition.m_emissionInterval;
    layer.m_life = definition.m_life;
    layer.m_baseSize = definition.m_baseSize;
    layer.m_baseColour = definition.m_baseColour;
    layer.m_sizeVariation = definition.m_sizeVariation;
    layer.m_spread = definition.m_spread;
    layer.m_lastEmissionTime = 0;
    layer.m_oneShot = definition.m_oneShot;
    layer.m_randomSpread = definition.m_randomSpread;
    layer.m_randomSpin = definition.m_randomSpin;
    layer.m_trailPointLife = definition.m_trailPointLife;
    layer.m_trailWidth = definition.m_trailWidth;
    // A layer gets either a sprite or a model. If the manager or the model file is not there, it
    // is built without one and its other settings still apply.
    if (definition.m_modelFlag == 0) {
        if (g_pSpriteManager)
            layer.SetSprite(g_pSpriteManager->CreateSprite(definition.m_spriteGroup, definition.m_spriteId));
    } else if (g_pMeshCache) {
        CSkinnedModel* instance = g_pMeshCache->LoadModelFile(definition.m_modelFileName, 1);
        if (instance) {
            instance->m_modelInfo = definition.GetModelInfo();
            instance->m_modelInfoId = definition.GetModelInfo() ? definition.GetModelInfo()->m_id : -1;
            layer.SetModel(instance);
            // The instance loaded here is given up once the layer has been handed it, so it must
            // not be used past this line.
            ReleaseModelInstance(instance);
        }
    }
    for (int32_t k = 0; k < std::clamp(definition.m_keyframeCount, 0, kParticleKeyframes); ++k) {
        layer.AddKeyframe(definition.m_keyframes[k]);
    }
}

void ParticleEmitter::Start() {
    // With particles still alive only the stop flag changes: resetting the age under them would
    // put their birth times ahead of the clock. Unlike Restart, this never sets m_active.
    if (!HasLiveParticles()) {
        m_age = 0;
        for (ParticleLayer& layer : m_layers) {
            layer.m_liveCount = 0;
            layer.m_lastEmissionTime = 0;
        }
    }
    m_stop = 0;
}

void ParticleEmitter::Restart() {
    KillParticles();
    for (ParticleLayer& layer : m_layers) layer.m_lastEmissionTime = 0;
    m_age = 0;
    m_active = 1;
    m_stop = 0;
}

void ParticleEmitter::KillParticles() {
    for (ParticleLayer& layer : m_layers) layer.KillParticles();
}

bool ParticleEmitter::HasLiveParticles() const {
    return std::any_of(m_layers.begin(), m_layers.end(),
                       [](const ParticleLayer& layer) { return layer.HasLiveParticles(); });
}

bool ParticleEmitter::IsBusy() const {
    if (!IsActive()) return false;
    // A layer with a life of 2 keeps the emitter busy at age 1.5 even with no particle alive; from
    // age 2 on, only living particles do.
    const bool lifeAhead = std::any_of(m_layers.begin(), m_layers.end(),
                                       [this](const ParticleLayer& layer) { return layer.m_life > m_age; });
    return lifeAhead || HasLiveParticles();
}

ParticleLayer& ParticleEmitter::GetLayer(int32_t index) {
    return index >= 0 && index < GetLayerCount() ? m_layers[index] : m_layers.front();
}

void ParticleEmitter::Cleanup() {
    CEntity::Cleanup();
    // The layers themselves stay in the list, so GetLayer still has one to return.
    for (ParticleLayer& layer : m_layers) layer.ReleaseParticles();
    m_modelInfo = nullptr;
}

void ParticleEmitter::GetWorldPosition(CVector3& position) const { position = m_position; }

void ParticleEmitter::ForgetEntities(const EntitySet& gone) {
    CEntity::ForgetEntities(gone);
    if (gone.Contains(m_weapon)) m_weapon = nullptr;
    for (ParticleLayer& layer : m_layers) {
        for (EmittedParticle& particle : layer.m_particles) {
            // The particle itself lives on; pointer and flag are cleared together so that they
            // keep agreeing.
            if (!gone.Contains(particle.carriedEntity)) continue;
            particle.carriedEntity = nullptr;
            particle.carriesEntity = 0;
        }
    }
}
