#include "game/kinds/bullet_team_filter.h"

#include "engine/model_info/model_info.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_of_actor.h"
#include "game/kinds/bullet.h"
#include "game/game_globals.h"

namespace {

// The model information's collision group stands for the team where there is one.
int32_t CollisionTeam(const CEntity* entity) {
    if (!entity) return -1;
    const CModelInfo* info = entity->GetModelInfo();
    return info ? info->m_collisionGroup : entity->GetTeam();
}

// The matrix has rows and columns 0 to 26: team 27 and negative groups have no entry, so they
// always collide.
bool HasMatrixEntry(int32_t team) { return team >= 1 && team < kTeamMatrixSide; }

}  // namespace

bool BulletContactCounts(const CEntity& bullet, const CEntity* other) {
    if (!g_pCurrentLevelObjects) return true;
    const int32_t first = CollisionTeam(&bullet), second = CollisionTeam(other);
    if (!HasMatrixEntry(first) || !HasMatrixEntry(second)) return true;
    return g_CurrentLevelRules.teamMatrix[first * kTeamMatrixSide + second] != 0;
}

bool ShotsOfOneWeapon(const CEntity& a, const CEntity& b) {
    const int32_t bullet = KindNumber(EntityKind::Bullet);
    if (a.GetKind() != bullet || b.GetKind() != bullet) return false;
    const auto* first = dynamic_cast<const Bullet*>(&a);
    const auto* second = dynamic_cast<const Bullet*>(&b);
    return first && second && first->GetWeapon() && first->GetWeapon() == second->GetWeapon();
}

// An actor of no entity still stops the sweep, as it would have.
bool BulletSweepPasses::Passes(const physics::Actor& actor) const {
    const CEntity* other = EntityOfActor(&actor);
    return other && (!BulletContactCounts(m_bullet, other) || ShotsOfOneWeapon(m_bullet, *other));
}
