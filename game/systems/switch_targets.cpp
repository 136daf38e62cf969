/*
 * Carries out what happens when a trigger or timer fires: objects are switched through the game
 * state, and an action code is turned into damage, a game mode or completion flags. The target
 * lists are fixed arrays with separate counts, and the counts are clamped wherever they bound a
 * loop or an index. Work that needs a global manager is left out while that manager is null.
 */
#include "game/systems/switch_targets.h"

#include <algorithm>

#include "basics/data/binary_writer.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/game_state.h"

namespace {

// A stored count of 40 gives 32 and one of -3 gives 0, so loops stay inside the array whatever the
// record held.
int32_t Used(int32_t count) { return std::clamp(count, 0, kSwitchTargetSlots); }

void Remove(int32_t (&targets)[kSwitchTargetSlots], int32_t& count, int32_t index) {
    if (index < 0 || index >= Used(count)) return;
    // The whole tail moves, not just the used part, so entries keep their order. For index 31 the
    // source range is empty and only the last entry is cleared.
    std::copy(targets + index + 1, targets + kSwitchTargetSlots, targets + index);
    targets[kSwitchTargetSlots - 1] = -1;
    --count;
}

void DamagePlayers(float damage) {
    if (!g_pEntityManager) return;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (entity && entity->GetKind() == KindNumber(EntityKind::Player)) entity->ApplyDamage(damage, nullptr);
    }
}

}  // namespace

SwitchTargets::SwitchTargets() {
    std::fill(std::begin(enable), std::end(enable), -1);
    std::fill(std::begin(disable), std::end(disable), -1);
}

void SwitchTargets::Switch() const {
    if (!g_pGameState) return;
    for (int32_t i = 0; i < Used(enableCount); ++i) g_pGameState->ActivateObject(enable[i]);
    // This loop runs second, so an object named in both lists gets its deactivate call last.
    for (int32_t i = 0; i < Used(disableCount); ++i) g_pGameState->DeactivateObject(disable[i]);
}

void SwitchTargets::RemoveEnable(int32_t index) { Remove(enable, enableCount, index); }

void SwitchTargets::RemoveDisable(int32_t index) { Remove(disable, disableCount, index); }

void WriteTargetList(CBinaryWriter& file, int32_t count, const int32_t (&targets)[kSwitchTargetSlots]) {
    // A full list of 32 is written as 31 entries, and its last one is dropped.
    const int32_t stored = std::clamp(count, 0, kSwitchTargetSlots - 1);
    file.WriteInt32(stored);
    for (int32_t i = 0; i < stored; ++i) file.WriteInt32(targets[i]);
}

void RunLevelAction(int32_t action, CEntity* activator, const LevelActionRules& rules) {
    switch (static_cast<LevelAction>(action)) {
        case LevelAction::KillEntity:
            // Without an activator this action does nothing.
            if (activator) activator->ApplyDamage(rules.killDamage, nullptr);
            break;
        case LevelAction::KillPlayers:
            DamagePlayers(rules.killDamage);
            break;
        case LevelAction::GameOver:
            if (g_pGameState) g_pGameState->SetMode(ModeNumber(GameMode::GameOver));
            break;
        case LevelAction::LevelComplete:
            if (g_pGameState) g_pGameState->SetCompletionFlags(rules.completionFlags);
            break;
        default:
            break;
    }
}
