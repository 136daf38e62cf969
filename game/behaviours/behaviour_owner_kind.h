#pragma once
// Which kind of object a behaviour serves; level preparation binds it by this number.
#include <cstdint>

enum class BehaviourOwnerKind : int32_t {
    GameState = 1,
    SceneryEntity = 2,
    Player = 3,
    NPC = 4,
    ObjectEntity = 5,
    NPCGenerator = 6,
    ParticleEmitter = 8,  // also a particle system
    Sound = 11,
    Position = 12,
    Trigger = 13,
    Timer = 14,
    Checkpoint = 15,
    NPCFormation = 16,
    Spline = 17,
};
