#pragma once
// A user variable of the game: its value storage and the property slot through which the
// rest of the system reaches the value as it reaches an object's property.
#include <cstdint>

#include "basics/vector3.h"
#include "game/entities/property_slot.h"

class CBinaryReader;
class CBinaryWriter;

constexpr int32_t kVariableTextUnits = 64;
// The record version Variable::Save writes; Load reads 1 to it.
constexpr int32_t kVariableRecordVersion = 4;
constexpr float kVariableDefaultMaximum = 99999.0f;

struct Variable {
    Variable();
    // A copy's value pointer names its own storage, never the source's.
    Variable(const Variable& other);
    Variable& operator=(const Variable& other);

    // The stored record of any version from 1 to 4, into this variable.
    bool Load(CBinaryReader& file);
    bool Save(CBinaryWriter& file) const;
    // Points the slot's value at this variable's storage for its data type (null for a type
    // without storage).
    void BindValue();
    // The starting value, from the slot's text, for the types that have one.
    void ResetValue();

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
