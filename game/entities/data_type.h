#pragma once
// How the value pointer of a property is read: the type code stored with every property.
#include <cstdint>

enum class DataType : int32_t {
    Unset = 0,          // a free slot
    Int = 1,            // int32
    Float = 2,          // float
    Bool = 3,           // byte flag
    String = 4,         // UTF-16 text
    Vector = 5,         // CVector3 velocity or offset
    Point = 6,          // CVector3 position
    Rotation = 7,       // CVector3 rotation in radians
    Direction = 8,      // CVector3 direction
    Scale = 9,          // CVector3 scale
    ActiveArea = 10,    // an NPC's active-area record
    CurrentEnemy = 11,  // an NPC's current enemy
    MovementType = 14,
    AreaType = 15,
    AreaMovementType = 16,
    AreaAction = 17,
    WeaponPlacement = 23,
    InputDevice = 26,
    Time = 27,  // 64-bit time value
};

// Vector, Point, Rotation, Direction and Scale: the types whose value is a CVector3.
constexpr bool IsVectorType(DataType type) { return type >= DataType::Vector && type <= DataType::Scale; }

// The vocabulary name of codes 1 to 9 ("DataType_int" to "DataType_Scale"); null for the others.
const char* DataTypeName(DataType type);
