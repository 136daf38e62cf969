/*
 * Both readers go through a temporary buffer and fill the field only after the whole read has
 * succeeded.
 */
#include "Halvorn/Hvn/ModelInfo/stored_text.h"

#include <algorithm>
#include <vector>

bool ReadStoredUnits(CBinaryReader& file, int32_t count, char16_t* field, size_t capacity) {
    // One place is kept for the terminator: a capacity of 4 takes at most 3 units.
    if (count < 0 || static_cast<size_t>(count) >= capacity) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * 2);
    if (!file.ReadBytes(bytes.data(), bytes.size())) return false;
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        // The low byte comes first: 0x41 then 0x01 gives 0x0141.
        field[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    field[count] = u'\0';
    return true;
}

bool ReadStoredChars(CBinaryReader& file, int32_t count, char* field, size_t capacity) {
    if (count < 0 || static_cast<size_t>(count) >= capacity) return false;
    std::vector<char> bytes(static_cast<size_t>(count));
    if (!file.ReadBytes(bytes.data(), bytes.size())) return false;
    std::copy(bytes.begin(), bytes.end(), field);
    field[count] = '\0';
    return true;
}
