#pragma once
// The type numbers of the system kinds, as stored in level maps and asked of the manager.
#include <cstdint>

enum class SystemType : int32_t {
    GameVariables = 0,
    WeaponDef = 1,
    NPCGenerator = 2,
    NPCFormation = 3,
    ParticleDefSystem = 4,
    Spline = 5,
    Line = 6,
    Trigger = 7,
    Position = 8,
    Sound = 9,
    Particle = 10,
    Timer = 11,
    Checkpoint = 12,
};

constexpr int32_t kSystemTypeCount = 13;
