#pragma once
// What an entity carries of the upgrades applied to it: per slot the definition, the time left and
// the values needed to undo it.
#include <cstdint>

class CEntity;
class Upgrade;

constexpr int32_t kActiveUpgradeSlots = 8;
constexpr int32_t kUpgradeModifiers = 4;

struct ActiveUpgrade {
    Upgrade* upgrade = nullptr;
    float timeRemaining = 0;
    uint8_t inUse = 0;
    float savedValues[kUpgradeModifiers] = {};
    float spareValues[kUpgradeModifiers] = {};
    int32_t savedDefinitions[kUpgradeModifiers] = {-1, -1, -1, -1};
    uint8_t savedWeaponFlags[kUpgradeModifiers] = {};
    uint8_t savedShieldFlags[kUpgradeModifiers] = {};
    CEntity* carrier = nullptr;
    CEntity* emitter = nullptr;  // a particle emitter taken from the pool
};

struct ActiveUpgradeList {
    ActiveUpgrade slots[kActiveUpgradeSlots];
    CEntity* carrier = nullptr;

    // The list and every slot belong to the entity.
    void SetCarrier(CEntity* entity) {
        carrier = entity;
        for (ActiveUpgrade& slot : slots) slot.carrier = entity;
    }
};
