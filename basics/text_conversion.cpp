/*
 * Converts text between UTF-8 and UTF-16 into caller-owned buffers, and formats numbers as wide
 * text. Both conversions check their arguments, convert the whole text, cut it to size and copy it
 * with a terminator.
 */
#include "basics/text_conversion.h"

#include <algorithm>

#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

// The callers cut text to leave room for the terminator.
template <typename Char>
void CopyTerminated(const std::basic_string<Char>& text, Char* buffer) {
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
}

}  // namespace

bool NarrowToWide(const char* text, char16_t* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return false;
    if (!text) {
        buffer[0] = 0;
        return false;
    }
    // The zero check above keeps capacity - 1 from wrapping round. Text that had to be cut still
    // returns true, and a capacity of 1 yields an empty string.
    CopyTerminated(os::CutUtf16(os::Utf8ToUtf16(text), capacity - 1), buffer);
    return true;
}

bool WideToNarrow(const char16_t* text, char* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return false;
    if (!text) {
        buffer[0] = 0;
        return false;
    }
    CopyTerminated(os::CutUtf8(os::Utf16ToUtf8(text), capacity - 1), buffer);
    return true;
}

std::u16string IntToWString(int32_t value) { return os::FormatWide(u"%d", value); }

std::u16string FloatToWString(float value) { return os::FormatWide(u"%.2f", static_cast<double>(value)); }
