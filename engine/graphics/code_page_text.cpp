/*
 * Walks the text once and keeps or replaces each character, without turning it into bytes, so
 * callers go on working with UTF-16 units.
 */
#include "engine/graphics/code_page_text.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr size_t kMaxCharacters = 1023;

// The characters Windows-1252 puts at 0x80 to 0x9F.
constexpr char16_t kHighCharacters[] = {u'\u20AC', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
                                        u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u017D', u'\u2018',
                                        u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014', u'\u02DC',
                                        u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u017E', u'\u0178'};

// The 27 listed characters lie outside 0x80 to 0x9F in UTF-16, so a unit whose own value is in
// that range is not found and becomes "?".
bool InCodePage(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    return std::find(std::begin(kHighCharacters), std::end(kHighCharacters), c) != std::end(kHighCharacters);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

std::u16string ToCodePageText(const char16_t* text) {
    std::u16string out;
    for (size_t i = 0; text && text[i] != u'\0' && out.size() < kMaxCharacters; ++i) {
        // Stepping onto the low half makes the pair yield one "?". Reading i + 1 stays within the
        // text, as the unit at i is not the terminator.
        if (IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1])) ++i;
        out.push_back(InCodePage(text[i]) ? text[i] : u'?');
    }
    return out;
}
