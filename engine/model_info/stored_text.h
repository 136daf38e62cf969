#pragma once
// 8-bit text of the model-information records: a count the caller has checked against
// its range, then that many characters with no terminator in the file.
#include <cstddef>
#include <cstdint>

#include "basics/data/binary_reader.h"

// Reads count characters into field and terminates it. Nothing is read or changed when
// count does not fit the field (capacity includes the terminator) or when the file ends first.
bool ReadStoredChars(CBinaryReader& file, int32_t count, char* field, size_t capacity);
