/*
 * Keeps a weapon's list of launched bullets and the bullets' links back to it in step when either
 * side goes away.
 */
#include "game/weapon.h"

#include <algorithm>

#include "game/bullet.h"

Weapon::~Weapon() {
    // Each bullet is handed its own owner UID back, so only the link to the weapon is cut.
    for (Bullet* bullet : m_activeBullets) bullet->SetWeapon(nullptr, bullet->GetOwnerUID());
}

void Weapon::Cleanup() {
    for (Bullet* bullet : m_activeBullets) bullet->SetWeapon(nullptr, bullet->GetOwnerUID());
    m_activeBullets.clear();
    CEntity::Cleanup();
}

void Weapon::ForgetEntity(const CEntity* gone) {
    CEntity::ForgetEntity(gone);
    if (m_owner == gone) m_owner = nullptr;
    if (m_target == gone) m_target = nullptr;
    // Removes every occurrence, where RemoveBullet takes only the first; the cast gives both
    // pointers the same type.
    std::erase_if(m_activeBullets, [gone](const Bullet* bullet) { return static_cast<const CEntity*>(bullet) == gone; });
}

void Weapon::RemoveBullet(const Bullet* bullet) {
    auto found = std::find(m_activeBullets.begin(), m_activeBullets.end(), bullet);
    if (found != m_activeBullets.end()) m_activeBullets.erase(found);
}

int32_t Weapon::CountFlyingBullets() const {
    return static_cast<int32_t>(
        std::count_if(m_activeBullets.begin(), m_activeBullets.end(), [](const Bullet* b) { return !b->IsFinished(); }));
}
