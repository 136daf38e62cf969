#pragma once
// What an input of an entity's control block does: the action codes stored in the block, and the
// movement types that decide how the movement actions move the entity.
#include <cstdint>

constexpr int32_t kEntityActionCount = 78;

enum class EntityAction : int32_t {
    Unused = 0,
    MovePlusX = 1,
    MoveMinusX = 2,
    MovePlusY = 3,
    MoveMinusY = 4,
    MovePlusZ = 5,
    MoveMinusZ = 6,
    RotatePlusYaw = 7,
    RotateMinusYaw = 8,
    RotatePlusPitch = 9,
    RotateMinusPitch = 10,
    RotatePlusRoll = 11,
    RotateMinusRoll = 12,
    MoveForward = 13,
    MoveBackwards = 14,
    StrafeLeft = 15,
    StrafeRight = 16,
    StrafeUp = 17,
    StrafeDown = 18,
    Fire1 = 19,
    Fire2 = 20,
    Fire3 = 21,
    Fire4 = 22,
    Fire5 = 23,
    Reload = 24,
    PreviousWeapon = 25,
    NextWeapon = 26,
    SelectWeapon = 27,
    Shields = 28,
    Thrust1 = 29,
    Thrust2 = 30,
    Thrust3 = 31,
    Thrust4 = 32,
    Thrust5 = 33,
    IncreaseThrust1 = 34,
    DecreaseThrust1 = 35,
    CustomLogic = 36,
    SetDirectionYaw = 37,
    SetDirectionPitch = 38,
    SetDirectionRoll = 39,
    SetDirection2D = 40,
    Fire1DirectionYaw = 41,
    Fire1DirectionPitch = 42,
    Fire1DirectionRoll = 43,
    Fire1Direction2D = 44,
    Fire2DirectionYaw = 45,
    Fire2DirectionPitch = 46,
    Fire2DirectionRoll = 47,
    Fire2Direction2D = 48,
    PauseGame = 49,
    Thrust1Impulse = 50,
    Thrust2Impulse = 51,
    Thrust3Impulse = 52,
    Thrust4Impulse = 53,
    Thrust5Impulse = 54,
    IncreaseSpeed = 55,
    DecreaseSpeed = 56,
    RotateYaw180 = 57,
    RotatePitch180 = 58,
    RotateRoll180 = 59,
    MoveAlongSpline = 60,
    MoveBackAlongSpline = 61,
    MoveLeftOfSpline = 62,
    MoveRightOfSpline = 63,
    FollowSplineForward = 64,
    FollowSplineBackward = 65,
    StrafeAlongSpline = 66,
    StrafeBackAlongSpline = 67,
    Teleport = 68,
    Fire6 = 69,
    Fire7 = 70,
    Fire8 = 71,
    Fire9 = 72,
    Fire10 = 73,
    Fire11 = 74,
    Fire12 = 75,
    QuitToMenu = 76,
    ExitApp = 77,
};

constexpr int32_t ActionCode(EntityAction action) { return static_cast<int32_t>(action); }

// "Fire 1" to "Fire 5" for fire buttons 0 to 4 are actions 19 to 23; "Fire 6" is numbered apart.
constexpr int32_t kFireButtons = 6;
constexpr int32_t FireButtonAction(int32_t button) {
    return button < kFireButtons - 1 ? ActionCode(EntityAction::Fire1) + button : ActionCode(EntityAction::Fire6);
}

// The vocabulary name of action 0 to 77; null for another code.
const char* EntityActionName(int32_t code);

// How the axis, turn, heading and speed actions move an entity.
enum class MovementType : int32_t {
    Direct = 0,             // by Max Speed each second
    DirectScaled = 1,       // as Direct, times the input's magnitude
    Accelerated = 2,        // the velocity grows and brakes
    AcceleratedScaled = 3,  // as Accelerated, times the input's magnitude
    Eased = 4,              // the velocity eases to Max Speed and back
    Stepped = 5,            // a step of the step size every step interval
};
