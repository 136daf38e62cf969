/*
 * Lowers UTF-16 text one unit at a time by fixed offsets and parity rules per alphabet, without
 * tables or the locale. One unit always yields one unit, so the length never changes, and
 * surrogates pass through as they are.
 */
#include "platform/os/case_fold.h"

namespace os {

namespace {

constexpr bool In(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }

// Blocks where capitals and small letters alternate, capital first at an even or odd unit.
char16_t LowerAlternating(char16_t c, bool capitalIsEven) {
    const bool even = c % 2 == 0;
    // With capitals on even units 0x0100 becomes 0x0101 and 0x0101 stays; with capitals on odd
    // units 0x0139 becomes 0x013A.
    return even == capitalIsEven ? static_cast<char16_t>(c + 1) : c;
}

char16_t LowerLatinExtendedA(char16_t c) {
    if (c == 0x0130) return u'i';
    // The small letter of this capital lies back in Latin-1, so the parity rule would give a wrong
    // unit.
    if (c == 0x0178) return 0x00FF;
    if (In(c, 0x0100, 0x012F) || In(c, 0x0132, 0x0137) || In(c, 0x014A, 0x0177)) return LowerAlternating(c, true);
    if (In(c, 0x0139, 0x0148) || In(c, 0x0179, 0x017E)) return LowerAlternating(c, false);
    return c;
}

char16_t LowerGreek(char16_t c) {
    if (c == 0x0386) return 0x03AC;
    if (In(c, 0x0388, 0x038A)) return static_cast<char16_t>(c + 37);
    if (c == 0x038C) return 0x03CC;
    if (In(c, 0x038E, 0x038F)) return static_cast<char16_t>(c + 63);
    // 0x03A2 is an unassigned gap among the capitals; adding 32 would turn it into final sigma,
    // 0x03C2.
    if (In(c, 0x0391, 0x03AB) && c != 0x03A2) return static_cast<char16_t>(c + 32);
    return c;
}

char16_t LowerCyrillic(char16_t c) {
    if (In(c, 0x0400, 0x040F)) return static_cast<char16_t>(c + 80);
    if (In(c, 0x0410, 0x042F)) return static_cast<char16_t>(c + 32);
    if (In(c, 0x0460, 0x0481) || In(c, 0x048A, 0x04BF) || In(c, 0x04D0, 0x052F)) return LowerAlternating(c, true);
    // This capital's partner sits at the end of the block, which shifts the pairs after it to odd
    // capitals.
    if (c == 0x04C0) return 0x04CF;
    if (In(c, 0x04C1, 0x04CE)) return LowerAlternating(c, false);
    return c;
}

}  // namespace

char16_t ToLowerSimpleBeyondAscii(char16_t c) {
    // 0x00D7 is the multiplication sign; adding 32 would make it the division sign.
    if (In(c, 0x00C0, 0x00DE) && c != 0x00D7) return static_cast<char16_t>(c + 32);
    if (In(c, 0x0100, 0x017F)) return LowerLatinExtendedA(c);
    if (In(c, 0x0370, 0x03FF)) return LowerGreek(c);
    if (In(c, 0x0400, 0x052F)) return LowerCyrillic(c);
    if (In(c, 0xFF21, 0xFF3A)) return static_cast<char16_t>(c + 32);
    return c;
}

std::u16string ToLowerSimple(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = ToLowerSimple(c);
    return out;
}

}  // namespace os
