#pragma once
// A user variable of the game: its value storage and the property slot through which the
// rest of the system reaches the value as it reaches an object's property.
#include <cstdint>

#include "app/vector3.h"
#include "game/property_slot.h"

constexpr int32_t kVariableTextUnits = 64;

struct Variable {
    int32_t id = 0;
    int32_t intValue = 0;
    float floatValue = 0;
    double timeValue = 0;
    uint8_t boolValue = 0;
    char16_t textValue[kVariableTextUnits] = {};
    CVector3 vectorValue{0, 0, 0};
    // The name, the starting value as text, the range and a value pointer into this
    // variable's own storage for its data type.
    PropertySlot slot;
};
