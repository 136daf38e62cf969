/*
 * Replaces control characters in names and text with visible escapes. The UTF-16 form looks at
 * single units, while the UTF-8 form decodes each sequence first, so that continuation bytes are
 * not mistaken for control codes. PrintableText applies the UTF-8 form line by line.
 */
#include "platform/os/printable_name.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace os {

namespace {

bool IsControl(uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

template <typename Text>
void AppendEscape(Text& out, uint32_t code) {
    // Holds the four characters of "\xNN" and the closing null; the mask below keeps the number to
    // two digits.
    char digits[8];
    std::snprintf(digits, sizeof(digits), "\\x%02X", static_cast<unsigned>(code & 0xFF));
    for (const char* c = digits; *c != '\0'; ++c) out.push_back(static_cast<typename Text::value_type>(*c));
}

// The length of the well-formed UTF-8 sequence at text[i], and its code point; 0 when none starts there.
size_t SequenceAt(std::string_view text, size_t i, uint32_t& code) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // Leads 0x80 to 0xC1 get length 0. Those from 0xF5 up fall into the three-byte case here and
    // are refused on the next line.
    const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    if (length == 0 || lead >= 0xF5 || i + length > text.size()) return 0;
    // Keeps the payload bits of the lead: five, four or three for lengths 2, 3 and 4. For C3 A9
    // that is 3, and 3 << 6 | 0x29 gives 0xE9.
    code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses code points written longer than needed, such as E0 80 80 for 0, as well as
    // surrogates and values past the Unicode range.
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::u16string PrintableName(std::u16string_view name) {
    std::u16string out;
    out.reserve(name.size());
    for (const char16_t unit : name) {
        if (IsControl(unit)) {
            AppendEscape(out, unit);
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

std::u16string PrintableName(const char16_t* name) {
    return name ? PrintableName(std::u16string_view(name)) : std::u16string(u"(null)");
}

std::string PrintableName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        uint32_t code = 0;
        const size_t length = SequenceAt(name, i, code);
        if (length == 0 || IsControl(code)) {
            // A bad byte is escaped alone and decoding resumes at the next one. A control
            // character of two bytes, such as C2 85, becomes the single escape "\x85".
            AppendEscape(out, length == 0 ? static_cast<uint8_t>(name[i]) : code);
            i += length == 0 ? 1 : length;
        } else {
            out.append(name.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string PrintableText(std::string_view text) {
    std::string lines;
    // After a final line feed one empty piece remains, which adds nothing, so "a\n" comes back
    // unchanged.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines += PrintableName(text.substr(start, end - start));
        if (end < text.size()) lines += '\n';
        start = end + 1;
    }
    return lines;
}

}  // namespace os
