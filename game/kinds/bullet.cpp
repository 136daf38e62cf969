#include "game/kinds/bullet.h"

#include "game/particles/emitted_particle.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "game/particles/particle_emitter_pool.h"
#include "game/kinds/weapon.h"
#include "platform/os/text_cut.h"

void* Bullet::operator new(size_t size, std::align_val_t alignment) {
    const auto align = static_cast<uintptr_t>(alignment);
    void* block = ::operator new(size + align);
    // At least a pointer's width past the block's start, where the start is kept.
    const uintptr_t at = (reinterpret_cast<uintptr_t>(block) + align) & ~(align - 1);
    reinterpret_cast<void**>(at)[-1] = block;
    return reinterpret_cast<void*>(at);
}

void Bullet::operator delete(void* bullet, std::align_val_t) {
    if (bullet) ::operator delete(static_cast<void**>(bullet)[-1]);
}

// The entity's constructor has already registered the entity's part.
Bullet::Bullet() { ResetBulletFields(); }

Bullet::~Bullet() { LeaveWeapon(); }

void Bullet::RegisterProperties() {
    CEntity::RegisterProperties();
    ResetBulletFields();
}

void Bullet::AddProperties() {
    CEntity::AddProperties();
    AddProperty(0, u"Speed", &m_speed, DataType::Float);
    AddProperty(0, u"Range", &m_range, DataType::Float);
    AddProperty(0, u"Damage Multiplier", &m_damageMultiplier, DataType::Float);
}

void Bullet::ResetBulletFields() {
    m_distanceTravelled = 0.0f;
    m_kind = KindNumber(EntityKind::Bullet);
    m_killed = 0;
    m_launched = 0;
    // The fixed point is given at launch or not at all: a stale one would be steered at.
    m_hasFixedTargetPoint = 0;
}

void Bullet::SetDefinitionName(const char16_t* name) { os::CopyCutUtf16(m_definitionName, name); }

void Bullet::SetEmitters(ParticleEmitter* trail, ParticleEmitter* impact, bool pooled) {
    m_trailEmitter = trail;
    m_impactEmitter = impact;
    m_emittersPooled = pooled ? 1 : 0;
}

void Bullet::Cleanup() {
    ReleaseCarryingParticle();
    ReleaseEmitter(m_trailEmitter);
    ReleaseEmitter(m_impactEmitter);
    LeaveWeapon();
    CEntity::Cleanup();
    m_weapon = nullptr;
}

void Bullet::SetWeapon(Weapon* weapon, int32_t ownerUID) {
    m_weapon = weapon;
    m_ownerUID = ownerUID;
}

void Bullet::ReleaseCarryingParticle() {
    if (m_carryingParticle) m_carryingParticle->carriesEntity = 0;
}

// Both pointers are cleared: the pool hands a released emitter to its next owner.
void Bullet::ReleaseEmitter(ParticleEmitter*& emitter) {
    if (!emitter) return;
    if (m_emittersPooled) {
        if (g_pParticleEmitterPool) g_pParticleEmitterPool->Release(emitter);
    } else {
        // Made for this bullet alone, outside any pool: nobody else would delete it.
        emitter->Cleanup();
        delete emitter;
    }
    emitter = nullptr;
}

void Bullet::LeaveWeapon() {
    if (m_weapon) m_weapon->RemoveBullet(this);
}

void Bullet::ForgetEntities(const EntitySet& gone) {
    CEntity::ForgetEntities(gone);
    if (gone.Contains(m_weapon)) m_weapon = nullptr;
    if (gone.Contains(m_homingTarget)) m_homingTarget = nullptr;
}

void Bullet::OnCollision(CEntity* other, const CVector3& point, const CVector3& normal) {
    if (!other) return;
    if (m_ownerUID != -1 && other->GetUID() == m_ownerUID) return;
    if (m_weapon && other == m_weapon->GetOwner()) return;
    const Bullet* sibling = other->GetKind() == KindNumber(EntityKind::Bullet) ? dynamic_cast<Bullet*>(other) : nullptr;
    if (sibling && m_weapon && sibling->m_weapon == m_weapon) return;
    CEntity::OnCollision(other, point, normal);
}

void Bullet::RenderModel() {
    if (m_launched) CEntity::RenderModel();
}

// The emitters and the end that HasEffectsToDraw reads.
void Bullet::PrefetchDrawnParts() const {
    CEntity::PrefetchDrawnParts();
    __builtin_prefetch(&m_trailEmitter);
    __builtin_prefetch(&m_impactEmitter);
    __builtin_prefetch(&m_finished);
}

void Bullet::RenderSprite() {
    if (m_launched) CEntity::RenderSprite();
}

void Bullet::RenderEffects() {
    if (m_trailEmitter) {
        m_trailEmitter->RenderSprite();
        m_trailEmitter->RenderModels();
    }
    if (m_impactEmitter && m_finished) {
        m_impactEmitter->RenderSprite();
        m_impactEmitter->RenderModels();
    }
}
