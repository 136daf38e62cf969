#pragma once
// Cutting text to a character limit without splitting an encoded character.
#include <string>

namespace os {

// At most maxBytes bytes; a UTF-8 sequence that would be split at the limit is dropped whole.
std::string CutUtf8(std::string text, size_t maxBytes);
// At most maxUnits units; a surrogate pair that would be split at the limit is dropped whole.
std::u16string CutUtf16(std::u16string text, size_t maxUnits);

}  // namespace os
