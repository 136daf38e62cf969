#pragma once
// A power-up: up to four modifiers that switch weapons or the shield, change a property, a game
// variable or a multiplier, add lives, health, score or to "Unused", or give a player another
// player definition's settings; defined with the game definitions and applied by id.
#include <cstdint>

#include "game/kinds/active_upgrade.h"

class CBinaryReader;
class Player;

constexpr int32_t kUpgradeNameUnits = 24;

enum class UpgradeOperation : int32_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, Set = 4 };

struct UpgradeModifier {
    int32_t type = 0;
    int32_t target = -1;
    int32_t parameter = 0;  // an operation, a weapon slot or a player definition id
    float amount = 0;
};

class Upgrade {
public:
    // The stored record; false when a name length is refused or the bytes run out.
    bool Load(CBinaryReader& file);

    int32_t id = -1;
    char16_t name[kUpgradeNameUnits] = {};
    float duration = 0;  // 0 or less: never undone
    uint8_t lostOnDeath = 1;
    uint8_t lostWhenDamaged = 0;
    uint8_t spareFlag = 0;
    int32_t soundCueId = -1;
    int32_t particleDefinitionId = -1;
    UpgradeModifier modifiers[kUpgradeModifiers];
};

// What the game definitions answer for upgrades and player definitions; the base game sets
// g_pUpgradeSource (game/game_globals.h) to its definitions while they exist.
class UpgradeSource {
public:
    virtual ~UpgradeSource() = default;
    virtual const Upgrade* FindUpgrade(int32_t id) const = 0;
    virtual const Player* FindPlayerDefinition(int32_t id) const = 0;
};

// Applies the upgrade with the id to the list's carrier in its lowest free slot, refreshing
// the timers of the slots in use before it; nothing outside a level or without the upgrade.
void ApplyUpgrade(ActiveUpgradeList& list, int32_t upgradeId);
// The upgrade applied to every player entity of the entity manager.
void ApplyUpgradeToPlayers(int32_t upgradeId);
