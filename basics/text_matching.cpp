/*
 * Hashes null-terminated UTF-16 text and compares it without regard to case, one unit at a time.
 */
#include "basics/text_matching.h"

#include "platform/os/case_fold.h"

namespace {

// Whole units are compared: matching on their low 8 bits would find U+0161 for "a".
bool SameIgnoringCase(char16_t a, char16_t b) { return os::ToLowerSimple(a) == os::ToLowerSimple(b); }

bool StartsWithNoCase(const char16_t* text, const char16_t* needle) {
    for (; *needle; ++text, ++needle) {
        // Stops at the end of text, so nothing past its terminator is read.
        if (!*text || !SameIgnoringCase(*text, *needle)) return false;
    }
    return true;
}

}  // namespace

// Case counts here: "a" gives 5381 * 33 + 97 = 177670 but "A" gives 177638, so texts that
// TextEqualsNoCase matches can hash differently.
uint32_t HashString(const char16_t* text) {
    if (!text) return 0;
    uint32_t h = 5381;
    for (; *text; ++text) h = h * 33 + *text;
    return h;
}

const char16_t* FindSubstringNoCase(const char16_t* text, const char16_t* needle) {
    if (!text || !needle) return nullptr;
    for (const char16_t* start = text;; ++start) {
        // Tried before the end check, so an empty needle matches even in an empty text.
        if (StartsWithNoCase(start, needle)) return start;
        if (!*start) return nullptr;
    }
}

bool TextEqualsNoCase(const char16_t* a, const char16_t* b, size_t maxUnits) {
    if (!a || !b) return false;
    for (size_t i = 0; i < maxUnits; ++i) {
        if (!SameIgnoringCase(a[i], b[i])) return false;
        // The units just matched, so both texts end here together.
        if (!a[i]) return true;
    }
    return true;
}
