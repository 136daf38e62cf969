#include "platform/os/text_cut.h"

#include <algorithm>

namespace os {

namespace {

// The length text keeps when cut to maxUnits: a surrogate pair the limit splits goes whole.
size_t Utf16CutLength(std::u16string_view text, size_t maxUnits) {
    if (text.size() <= maxUnits) return text.size();
    size_t end = maxUnits;
    if (end > 0 && text[end] >= 0xDC00 && text[end] <= 0xDFFF && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) {
        --end;
    }
    return end;
}

}  // namespace

std::string CutUtf8(std::string text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    // Step back over continuation bytes to the start of the sequence the limit falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::u16string CutUtf16(std::u16string text, size_t maxUnits) {
    text.resize(Utf16CutLength(text, maxUnits));
    return text;
}

void CopyCutUtf16(char16_t* field, size_t capacity, std::u16string_view text) {
    if (capacity == 0) return;
    const size_t length = Utf16CutLength(text, capacity - 1);
    std::copy_n(text.begin(), length, field);
    field[length] = u'\0';
}

void CopyCutUtf16(char16_t* field, size_t capacity, const char16_t* text) {
    size_t length = 0;
    while (text != nullptr && length < capacity && text[length] != u'\0') ++length;
    CopyCutUtf16(field, capacity, std::u16string_view(text != nullptr ? text : u"", length));
}

}  // namespace os
