// The particle emitters of an entity's event effects: made, started, stopped and played on by
// their entity, outside the entity manager's slots.
#include <utility>

#include "basics/frame_time.h"
#include "engine/model_info/event_effect.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"

namespace {

// Slower than this the motion gives no direction.
constexpr float kSlowestHeading = 0.0001f;

ParticleEmitter* AsEmitter(CEntity* entity) { return dynamic_cast<ParticleEmitter*>(entity); }

// Set up afresh from the effect's definition, at the effect position and the effect's scale.
void StartAt(ParticleEmitter& emitter, const CEventEffect& effect, const CVector3& at) {
    emitter.SetUp(effect.m_particleDefinition, true);
    emitter.SetPosition(at);
    emitter.SetScale(effect.m_particleScale);
}

}  // namespace

[[gnu::hot]] void CEntity::UpdateEffectEmitters() {
    if (m_eventsWithEmitters == 0) return;
    const float frameTime = GetFrameTime();
    ForEachEffectEmitter([frameTime](CEntity& entity) {
        if (ParticleEmitter* emitter = AsEmitter(&entity)) emitter->UpdateParticles(frameTime);
    });
}

ParticleEmitter* CEntity::FirstEffectEmitter(int32_t event) {
    CEntity*& first = m_events->effectEmitters[event].emitters[0];
    if (!first && g_pEntityManager) {
        first = g_pEntityManager->ConstructEntity(KindNumber(EntityKind::ParticleEmitter)).release();
        if (first) NoteEffectEmitter(event);
    }
    return AsEmitter(first);
}

void CEntity::StartDeathEmitter(const CEventEffect& effect, const CVector3& at) {
    if (effect.m_particleDefinition < 0) return;
    ParticleEmitter* emitter = FirstEffectEmitter(EventNumber(EntityEvent::Destroyed));
    if (!emitter) return;
    StartAt(*emitter, effect, at);
    emitter->SetRotation(effect.m_particleRotation);
}

void CEntity::PlayEffectParticles(int32_t event, const CEventEffect& effect, const CVector3& at, bool on) {
    if (effect.m_particleDefinition < 0) return;
    if (!on) {
        StopEffectEmitters(event);
        return;
    }
    // A busy emitter plays on where it was started; only an idle one starts again.
    for (CEntity* entity : std::as_const(m_events)->effectEmitters[event].emitters) {
        ParticleEmitter* emitter = AsEmitter(entity);
        if (!emitter || emitter->IsBusy()) continue;
        StartAt(*emitter, effect, at);
        emitter->SetRotationOffset(effect.m_particleRotation);
        emitter->SetRotation(HeadingAngles());
        return;
    }
}

void CEntity::StopEffectEmitters(int32_t event) {
    if ((m_eventsWithEmitters >> event & 1) == 0) return;
    for (CEntity* entity : m_events->effectEmitters[event].emitters) {
        if (ParticleEmitter* emitter = AsEmitter(entity)) emitter->SetStopped(true);
    }
}

CVector3 CEntity::HeadingAngles() const {
    if (m_storedFlagA || m_velocity.Length() < kSlowestHeading) return m_rotation;
    return m_velocity.DirectionToAngles();
}
