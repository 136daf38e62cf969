#pragma once
// Case-insensitive comparison of names as Windows file systems make it.
#include <string>
#include <string_view>

namespace os {

// ToLowerSimple's work for units past ASCII.
char16_t ToLowerSimpleBeyondAscii(char16_t c);

// One UTF-16 unit to lower case: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and
// fullwidth Latin letters; every other unit is returned unchanged. ASCII, which most names are,
// in line.
inline char16_t ToLowerSimple(char16_t c) {
    if (c >= 0x80) return ToLowerSimpleBeyondAscii(c);
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}
std::u16string ToLowerSimple(std::u16string_view text);

}  // namespace os
