#pragma once
// The 32 property slots of a game object and the count of registered properties.
#include <cstdint>
#include <type_traits>

#include "game/entities/property_slot.h"

class CPropertyTable {
public:
    // The slots are made as registration reaches them: a slot not yet made reads as a free one,
    // so an object does not write all 32 of them (9 KiB) to register a few.
    CPropertyTable() {}
    CPropertyTable(const CPropertyTable& other);
    CPropertyTable& operator=(const CPropertyTable& other);

    // Registers in the first free slot, the name cut to 63 units; with every slot taken,
    // or without a value to point at, nothing changes.
    void AddProperty(int32_t tag, const char16_t* name, void* value, DataType type);

    // The slot at a registered index, null for a negative index or one not below the count.
    PropertySlot* GetProperty(int32_t index);
    const PropertySlot* GetProperty(int32_t index) const;

    // The index of the first registered property of that name, ignoring case over at most
    // 64 units; -1 when none has it.
    int32_t FindProperty(const char16_t* name) const;

    int32_t GetCount() const { return m_count; }

    // Every slot free again and the count 0, for an object's registration to start over.
    void Clear();

private:
    static_assert(std::is_trivially_copyable_v<PropertySlot> && std::is_trivially_destructible_v<PropertySlot>);
    // Makes every slot below the count, as a free one where none was made.
    void MakeSlotsUpToCount();

    union {
        PropertySlot m_slots[kPropertySlots];  // those below m_made are made
    };
    int32_t m_made = 0;
    int32_t m_count = 0;
};
