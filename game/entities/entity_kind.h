#pragma once
// The kind numbers of entities, as stored in entity records and asked of the manager.
#include <cstdint>

enum class EntityKind : int32_t {
    Entity = 0,
    Player = 1,
    NPC = 2,
    Weapon = 3,
    Bullet = 4,
    ParticleEmitter = 5,
    PlainEntity = 6,
    Shield = 7,
};

constexpr int32_t kEntityKindCount = 8;

constexpr int32_t KindNumber(EntityKind kind) { return static_cast<int32_t>(kind); }

// The vocabulary names of kinds 0 to 5; null for the others.
const char* EntityKindName(int32_t kind);
