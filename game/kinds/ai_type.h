#pragma once
// What one step of an NPC's movement program does each frame: the A.I. step types 0 to 52.
#include <cstdint>

constexpr int32_t kAITypeCount = 53;

enum class AIType : int32_t {
    None = 0,
    Fire = 1,
    Chase = 2,
    Evade = 3,
    MoveNegX = 4,
    MoveNegY = 5,
    MoveNegZ = 6,
    MoveX = 7,
    MoveY = 8,
    MoveZ = 9,
    MoveDirection = 10,
    MoveForwards = 11,
    MoveBackwards = 12,
    MoveLeft = 13,
    MoveRight = 14,
    RotateNegYaw = 15,
    RotateNegPitch = 16,
    RotateNegRoll = 17,
    RotateYaw = 18,
    RotatePitch = 19,
    RotateRoll = 20,
    TurnTowards = 21,
    MatchX = 22,
    MatchY = 23,
    MatchZ = 24,
    Bounce = 25,
    Scatter = 26,
    MoveRandom = 27,
    Deviate2 = 28,
    FollowSpline = 29,
    Formation2 = 30,
    RotateCustom = 31,
    ReactionTime = 32,
    Swing = 33,
    MoveToPointOnly = 34,
    TimerOnly = 35,
    DistanceOnly = 36,
    Custom = 37,
    ChangeState = 38,
    ChangeStateAtPoint = 39,
    ChangeStateOnTimer = 40,
    ChangeStateOnDistance = 41,
    ChangeStateOnProximity = 42,
    ChangeStateOnDamagedEnemy = 43,
    ChangeStateOnReceivedDamage = 44,
    StepX = 45,
    StepY = 46,
    StepZ = 47,
    StepDirection = 48,
    StepForward = 49,
    StepBack = 50,
    StepLeft = 51,
    StepRight = 52,
};

constexpr int32_t AITypeCode(AIType type) { return static_cast<int32_t>(type); }

// The internal name of codes 0 to 37 ("AIType_None" ...); null for another code.
const char* AITypeName(int32_t code);
// The name the level editor shows for codes 0 to 52 ("None" ...); null for another code.
const char* AITypeDisplayName(int32_t code);
// The types that move the NPC, which a "Stop" collision response clears.
bool IsMovingAIType(int32_t code);
