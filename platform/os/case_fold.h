#pragma once
// Case-insensitive comparison of names as Windows file systems make it.
#include <string>
#include <string_view>

namespace os {

// One UTF-16 unit to lower case: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and
// fullwidth Latin letters; every other unit is returned unchanged.
char16_t ToLowerSimple(char16_t c);
std::u16string ToLowerSimple(std::u16string_view text);

}  // namespace os
