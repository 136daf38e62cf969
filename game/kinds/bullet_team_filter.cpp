#include "game/kinds/bullet_team_filter.h"

#include "engine/model_info/model_info.h"
#include "game/entities/entity.h"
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
