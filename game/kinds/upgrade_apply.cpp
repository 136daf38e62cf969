/*
 * Carries out the modifiers of an upgrade on its carrier and takes them back when it ends. Apply
 * walks the modifier slots, handles weapons, properties, multipliers, variables and health itself,
 * and leaves the player's own kinds to ApplyToPlayer. Numbers pass through OperateOn, which picks
 * float or integer arithmetic. What a slot changes is saved under that slot's index while
 * applying, so an undo relies on an earlier apply by the same ActiveUpgrade.
 */
#include <cmath>

#include "game/entities/entity.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/entities/property_slot.h"
#include "game/definitions/upgrade.h"
#include "game/definitions/variable_list.h"
#include "platform/os/saturating_cast.h"

namespace {

enum ModifierType : int32_t {
    kWeaponOn = 1,
    kWeaponOff = 2,
    kDefinitionDifferences = 3,
    kProperty = 4,
    kMultiplier = 5,
    kVariable = 6,
    kLife = 7,
    kHealth = 8,
    kUnused = 9,
    kScore = 10,
    kDefinitionFromBase = 11,
    kDefinitionFromCurrent = 12,
    kShieldOn = 13,
    kShieldOff = 14,
};

// Types 7 to 10 (life, health, unused and score) are given once and stay with the player after the
// upgrade ends.
bool Undoable(int32_t type) { return (type >= kWeaponOn && type <= kVariable) || (type >= 11 && type <= 14); }

// The operation, or its inverse when undoing; a set puts back the saved value.
float Operate(float value, int32_t operation, float amount, bool undo, float saved) {
    switch (static_cast<UpgradeOperation>(operation)) {
        case UpgradeOperation::Add:
            return undo ? value - amount : value + amount;
        case UpgradeOperation::Subtract:
            return undo ? value + amount : value - amount;
        // A multiplication by 0 cannot be divided out: its undo puts the saved value back.
        case UpgradeOperation::Multiply:
            return undo ? (amount == 0 ? saved : value / amount) : value * amount;
        case UpgradeOperation::Divide:
            // Dividing by 0 leaves the value alone in both directions, so the undo has nothing to
            // take back.
            if (amount == 0) return value;
            return undo ? value * amount : value / amount;
        case UpgradeOperation::Set:
            return undo ? saved : amount;
        default:
            return value;
    }
}

int32_t OperateInteger(int32_t value, int32_t operation, int32_t amount, bool undo, int32_t saved) {
    // Sums and products are formed in 64 bits, where two 32-bit operands cannot overflow, and are
    // brought back to 32 bits afterwards.
    const int64_t v = value;
    switch (static_cast<UpgradeOperation>(operation)) {
        case UpgradeOperation::Add:
            return os::TruncateToInt32(static_cast<double>(undo ? v - amount : v + amount));
        case UpgradeOperation::Subtract:
            return os::TruncateToInt32(static_cast<double>(undo ? v + amount : v - amount));
        case UpgradeOperation::Multiply:
            if (undo) return amount == 0 ? saved : static_cast<int32_t>(v / amount);
            return os::TruncateToInt32(static_cast<double>(v * amount));
        case UpgradeOperation::Divide:
            if (undo) return os::TruncateToInt32(static_cast<double>(v * amount));
            return amount == 0 ? value : static_cast<int32_t>(v / amount);
        case UpgradeOperation::Set:
            return undo ? saved : amount;
        default:
            return value;
    }
}

// A float or integer value changed through its pointer; the value it had is kept for the undo.
void OperateOn(void* value, DataType type, const UpgradeModifier& m, bool undo, float& saved) {
    if (!value) return;
    if (type == DataType::Float) {
        float& f = *static_cast<float*>(value);
        // Saving happens on the way in and not on an undo, which would otherwise overwrite the
        // value it is about to need.
        if (!undo) saved = f;
        f = Operate(f, m.parameter, m.amount, undo, saved);
    } else if (type == DataType::Int) {
        int32_t& i = *static_cast<int32_t*>(value);
        if (!undo) saved = static_cast<float>(i);
        // An integer value takes the amount as an integer too, so a fraction in the amount has no
        // effect on it.
        i = OperateInteger(i, m.parameter, os::TruncateToInt32(m.amount), undo, os::TruncateToInt32(saved));
    }
}

}  // namespace

void ActiveUpgrade::Apply(bool undo) {
    if (!upgrade || !carrier) return;
    timeRemaining = upgrade->duration;
    // A duration of 0 or less marks a permanent upgrade: its changes go in once and an undo
    // returns before touching them.
    if (undo && upgrade->duration <= 0) return;
    Player* player = carrier->GetKind() == KindNumber(EntityKind::Player) ? dynamic_cast<Player*>(carrier) : nullptr;
    const bool playerOrNPC = player || carrier->GetKind() == KindNumber(EntityKind::NPC);
    for (int32_t i = 0; i < kUpgradeModifiers; ++i) {
        const UpgradeModifier& m = upgrade->modifiers[i];
        if (undo && !Undoable(m.type)) continue;
        // Other kinds of carrier take just the variable modifiers, which act on the global
        // variable list and not on the carrier.
        if (!playerOrNPC && m.type != kVariable) continue;
        switch (m.type) {
            case kWeaponOn:
            case kWeaponOff:
                if (CEntity* weapon = carrier->GetWeapon(m.parameter)) {
                    if (!undo) savedWeaponFlags[i] = weapon->IsEnabled() ? 1 : 0;
                    // An undo puts back the flag the weapon had, not the opposite of the modifier.
                    // A weapon that was already on before a kWeaponOn therefore stays on.
                    weapon->SetEnabled(undo ? savedWeaponFlags[i] != 0 : m.type == kWeaponOn);
                }
                break;
            case kProperty:
                if (PropertySlot* slot = carrier->GetProperty(m.target)) {
                    OperateOn(slot->value, slot->dataType, m, undo, savedValues[i]);
                }
                break;
            case kMultiplier:
                OperateOn(carrier->Multiplier(m.target), DataType::Float, m, undo, savedValues[i]);
                break;
            case kVariable:
                if (Variable* variable = g_pVariableList ? g_pVariableList->FindVariable(m.target) : nullptr) {
                    OperateOn(variable->slot.value, variable->slot.dataType, m, undo, savedValues[i]);
                }
                break;
            case kHealth:
                carrier->SetHealth(carrier->GetHealth() + os::TruncateToInt32(m.amount), false);
                break;
            default:
                // For an NPC player is null, so the life, score, definition and shield kinds do
                // nothing.
                if (player) ApplyToPlayer(*player, i, undo);
        }
    }
}

void ActiveUpgrade::ApplyToPlayer(Player& player, int32_t index, bool undo) {
    const UpgradeModifier& m = upgrade->modifiers[index];
    const auto definition = [](int32_t id) {
        return g_pUpgradeSource ? g_pUpgradeSource->FindPlayerDefinition(id) : nullptr;
    };
    switch (m.type) {
        case kLife:
            player.AddLife();
            break;
        case kUnused:
            player.AddToUnused(os::TruncateToInt32(m.amount));
            break;
        case kScore:
            // The multiplier goes in before the fraction is dropped: an amount of 2.5 at a
            // multiplier of 2 adds 5, not 4.
            player.AddToScore(os::TruncateToInt32(m.amount * player.GetScoreMultiplier()));
            break;
        case kDefinitionDifferences: {
            // The current definition has to be noted before TakeDefinitionSettings runs, because
            // the undo looks it up by this id. A negative saved id makes the undo use the base
            // definition instead.
            if (!undo) savedDefinitions[index] = player.GetCurrentDefinition();
            const int32_t id =
                undo ? (savedDefinitions[index] >= 0 ? savedDefinitions[index] : player.GetBaseDefinition())
                     : m.parameter;
            const Player* source = definition(id);
            const Player* reference = definition(player.GetBaseDefinition());
            // The base definition goes along as the reference for the differences, so both lookups
            // must succeed or the player is left as is. The two kinds below pass no reference.
            if (source && reference) player.TakeDefinitionSettings(*source, reference);
            break;
        }
        case kDefinitionFromBase:
        case kDefinitionFromCurrent: {
            if (!undo) savedDefinitions[index] = player.GetCurrentDefinition();
            // The way back differs by type: kDefinitionFromBase returns to the player's base
            // definition, kDefinitionFromCurrent to the one that was current when the upgrade was
            // applied.
            const int32_t back = m.type == kDefinitionFromBase ? player.GetBaseDefinition() : savedDefinitions[index];
            if (const Player* source = definition(undo ? back : m.parameter))
                player.TakeDefinitionSettings(*source, nullptr);
            break;
        }
        case kShieldOn:
        case kShieldOff:
            if (CEntity* shield = player.GetShield()) {
                if (!undo) savedShieldFlags[index] = shield->IsEnabled() ? 1 : 0;
                shield->SetEnabled(undo ? savedShieldFlags[index] != 0 : m.type == kShieldOn);
            }
            break;
        default:
            break;
    }
}
