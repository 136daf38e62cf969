#pragma once
// Cutting text to a character limit without splitting an encoded character.
#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// At most maxBytes bytes; a UTF-8 sequence that would be split at the limit is dropped whole.
std::string CutUtf8(std::string text, size_t maxBytes);
// At most maxUnits units; a surrogate pair that would be split at the limit is dropped whole.
std::u16string CutUtf16(std::u16string text, size_t maxUnits);

// Copies text into a field of capacity units (terminator included), cut as CutUtf16 cuts it
// to capacity - 1 units. Null text empties the field; capacity 0 writes nothing. No more
// than capacity units of the text are read.
void CopyCutUtf16(char16_t* field, size_t capacity, const char16_t* text);
void CopyCutUtf16(char16_t* field, size_t capacity, std::u16string_view text);
template <size_t N>
void CopyCutUtf16(char16_t (&field)[N], const char16_t* text) {
    CopyCutUtf16(field, N, text);
}
template <size_t N>
void CopyCutUtf16(char16_t (&field)[N], std::u16string_view text) {
    CopyCutUtf16(field, N, text);
}

}  // namespace os
