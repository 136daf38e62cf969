/*
 * Reads counted 8-bit text into a fixed field.
 */
#include "engine/model_info/stored_text.h"

#include <algorithm>
#include <vector>

bool ReadStoredChars(CBinaryReader& file, int32_t count, char* field, size_t capacity) {
    if (count < 0 || static_cast<size_t>(count) >= capacity) return false;
    // Read here first, so a short file leaves the field untouched.
    std::vector<char> bytes(static_cast<size_t>(count));
    if (!file.ReadBytes(bytes.data(), bytes.size())) return false;
    std::copy(bytes.begin(), bytes.end(), field);
    field[count] = '\0';
    return true;
}
