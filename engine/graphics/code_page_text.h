#pragma once
// UTF-16 text as the 8-bit code page (Windows-1252) can hold it, kept in UTF-16 units: each
// character the code page has stays, any other becomes "?" (a surrogate pair one "?").
#include <string>

// At most 1023 characters, as an 8-bit buffer of 1024 bytes holds; null gives nothing.
std::u16string ToCodePageText(const char16_t* text);
