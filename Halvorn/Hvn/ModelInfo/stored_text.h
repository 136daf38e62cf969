#pragma once
// Text of the model-information records: a count the caller has checked against its
// range, then that many UTF-16 units or 8-bit characters with no terminator in the file.
#include <cstddef>
#include <cstdint>

#include "app/data/binary_reader.h"

// Reads count units into field and terminates it. Nothing is read or changed when count
// does not fit the field (capacity includes the terminator) or when the file ends first.
bool ReadStoredUnits(CBinaryReader& file, int32_t count, char16_t* field, size_t capacity);
bool ReadStoredChars(CBinaryReader& file, int32_t count, char* field, size_t capacity);
