#pragma once
// What an entity carries of the upgrades applied to it: per slot the definition, the time left and
// the values needed to undo it.
#include <cstdint>

class CEntity;
class ParticleEmitter;
class Player;
class Upgrade;

constexpr int32_t kActiveUpgradeSlots = 8;
constexpr int32_t kUpgradeModifiers = 4;

struct ActiveUpgrade {
    // Applies the upgrade to the carrier, or undoes it; the values an undo needs are kept.
    void Apply(bool undo);
    // The modifiers that only a player carries.
    void ApplyToPlayer(Player& player, int32_t index, bool undo);

    const Upgrade* upgrade = nullptr;
    float timeRemaining = 0;
    uint8_t inUse = 0;
    float savedValues[kUpgradeModifiers] = {};
    float spareValues[kUpgradeModifiers] = {};
    int32_t savedDefinitions[kUpgradeModifiers] = {-1, -1, -1, -1};
    uint8_t savedWeaponFlags[kUpgradeModifiers] = {};
    uint8_t savedShieldFlags[kUpgradeModifiers] = {};
    CEntity* carrier = nullptr;
    ParticleEmitter* emitter = nullptr;  // taken from the pool
};

struct ActiveUpgradeList {
    // Bit i is set while slot i is in use, counts a time down or carries an emitter; the frame
    // passes over the other slots.
    uint8_t liveSlots = 0;
    static_assert(kActiveUpgradeSlots <= 8);
    CEntity* carrier = nullptr;
    ActiveUpgrade slots[kActiveUpgradeSlots];

    // Each frame: timers run down, expired slots are freed and undone, emitters follow.
    void Update();
    // Frees and undoes the slots whose upgrades end with the carrier's death, or its damage.
    void RemoveOnDeath();
    void RemoveOnDamage();
    void Render();
    // True when a slot has an emitter for Render to draw.
    bool HasEmitters() const;
    // Gives every slot's emitter back to the pool.
    void ReleaseEmitters();
    // Whether the slot still has anything for the frame to do, after a change to it.
    void NoteLiveness(const ActiveUpgrade& slot);

    // The list and every slot belong to the entity.
    void SetCarrier(CEntity* entity) {
        carrier = entity;
        for (ActiveUpgrade& slot : slots) slot.carrier = entity;
    }
};
