#pragma once
// The events that the 24 behaviour bindings of entities, systems and the game state answer; the
// same number means the same event for all three. Slots 11, 21 and 22 are run by nothing.
#include <cstdint>

constexpr int32_t kBehaviourSlotCount = 24;

enum class BehaviourSlot : int32_t {
    EveryFrame = 0,
    Collided = 1,
    Damaged = 2,
    ShieldAbsorbed = 3,
    Destroyed = 4,
    WeaponFired = 5,
    WeaponOutOfAmmo = 6,
    WeaponReloaded = 7,
    CameIntoView = 8,
    WentOutOfView = 9,
    AnimationFinished = 10,
    NPCMovementSystem = 12,
    NPCMovementEntity = 13,
    NPCMovementGameState = 14,
    PlayerFrame = 15,
    TimerEvent = 16,
    TriggerFirst = 17,
    TriggerSecond = 18,
    NPCLeftActiveArea = 19,
    LevelStarted = 20,
    LevelComplete = 23,
};

constexpr int32_t SlotNumber(BehaviourSlot slot) { return static_cast<int32_t>(slot); }
