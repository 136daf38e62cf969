#pragma once
// Hashing and case-blind searching of UTF-16 text.
#include <cstddef>
#include <cstdint>

// h = h * 33 + unit from 5381, wrapping in 32 bits; 0 for null text.
uint32_t HashString(const char16_t* text);

// The first place where needle occurs in text ignoring case, or null; an empty
// needle matches at the start. Null text or needle finds nothing.
const char16_t* FindSubstringNoCase(const char16_t* text, const char16_t* needle);
// Whether the texts agree ignoring case over at most maxUnits units; null matches nothing.
bool TextEqualsNoCase(const char16_t* a, const char16_t* b, size_t maxUnits = SIZE_MAX);
