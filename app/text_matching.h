#pragma once
// Hashing and case-blind searching of UTF-16 text.
#include <cstdint>

// h = h * 33 + unit from 5381, wrapping in 32 bits; 0 for null text.
uint32_t HashString(const char16_t* text);

// The first place where needle occurs in text ignoring case, or null; an empty
// needle matches at the start. Null text or needle finds nothing.
const char16_t* FindSubstringNoCase(const char16_t* text, const char16_t* needle);
