/*
 * Makes the bullet of a shot from the definition's template and puts the muzzle effect where that
 * bullet is. Launch does the linking and placing, so Fire hands back a bullet that is ready to be
 * turned.
 */
#include "game/kinds/bullet.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "game/kinds/weapon.h"
#include "game/definitions/weapon_def.h"

Bullet* Weapon::Fire() {
    Bullet* bulletTemplate = m_definition ? m_definition->GetBulletTemplate() : nullptr;
    if (!bulletTemplate || !g_pEntityManager) return nullptr;
    auto* bullet = dynamic_cast<Bullet*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::Bullet)));
    if (!bullet) return nullptr;
    bullet->Launch(*this, *bulletTemplate);
    return bullet;
}

void Weapon::RestartMuzzle(const Bullet& bullet) {
    if (!m_muzzleEmitter) return;
    m_muzzleEmitter->Restart();
    CVector3 position, rotation;
    bullet.GetWorldPosition(position);
    bullet.GetWorldRotation(rotation);
    m_muzzleEmitter->SetPosition(position);
    // The definition and its bullet template must both exist by now, as they do while Fire is
    // launching.
    m_muzzleEmitter->SetScale(m_definition->GetBulletTemplate()->GetTrailScale());
    m_muzzleEmitter->SetRotationOffset({0, 0, 0});
    m_muzzleEmitter->SetRotation(rotation);
    Bullet::AimBehind(*m_muzzleEmitter, *this);
}
