#pragma once
// One named, typed property: where its value lives in the owning object and how to read it.
#include <cstdint>

#include "game/entities/data_type.h"

constexpr int32_t kPropertySlots = 32;
// 63 units and a terminator.
constexpr int32_t kPropertyNameUnits = 64;

struct PropertySlot {
    int32_t tag = -1;
    char16_t name[kPropertyNameUnits] = {};
    char16_t text[kPropertyNameUnits] = {};  // reserved for a display text
    void* value = nullptr;                   // null marks a free slot
    float minimum = 0;                       // the range, used by variables
    float maximum = 0;
    DataType dataType = DataType::Unset;

    // What a reference that reaches nothing reads: an int with no value.
    static PropertySlot Empty() {
        PropertySlot slot;
        slot.tag = 0;
        slot.dataType = DataType::Int;
        return slot;
    }
};
