/*
 * Runs ints, floats, bools and strings through FormatValueText and compares the text for a given
 * format number. Shown builds the slot and the buffer; the tables hold a value, a format and the
 * expected text. Type and format decide together: a number in a format that has no text for it
 * comes out empty, while a bool falls back to true or false.
 */
#include "flow/front_end/front_end_value_text.h"

#include <gtest/gtest.h>

#include <string>

#include "game/entities/property_slot.h"

namespace {

// The buffer starts with a question mark, so a case that expects empty text passes only if the
// formatter wrote the terminator itself.
std::u16string Shown(DataType type, void* value, int32_t format) {
    PropertySlot slot;
    slot.dataType = type;
    slot.value = value;
    char16_t text[kValueTextUnits] = {u'?'};
    FormatValueText(slot, format, text, kValueTextUnits);
    return text;
}

// Format 11 leaves its first field whole: 3725 / 60 is 62, 62 % 60 gives the 2 and 3725 % 60 the
// 5.
TEST(FrontEndValueText, IntsByFormat) {
    const struct {
        int32_t v, format;
        const char16_t* text;
    } cases[] = {
        {42, 2, u"42"},
        {42, 3, u"0042"},
        {42, 7, u"00000042"},
        {-5, 4, u"-0005"},
        {42, 8, u"42.0"},
        {42, 10, u"42.000"},
        {3725, 11, u"3725:2:5"},
        {9, 12, u"HH:MM:SS:9"},
        {1, 13, u"On"},
        {0, 13, u"Off"},
        {-1, 14, u"Disabled"},
        {2, 15, u"True"},
        {0, 16, u"Keyboard/Mouse"},
        {2, 16, u"XBox Controller"},
        {3, 16, u"Touch"},
        {4, 16, u""},
        {-1, 16, u""},
        {42, 1, u""},
        {42, 17, u""},
        {42, -1, u""},
    };
    for (const auto& c : cases) {
        int32_t v = c.v;
        EXPECT_EQ(Shown(DataType::Int, &v, c.format), c.text) << c.v << " in format " << c.format;
    }
}

// Format 3 rounds, so 41.6 shows as 0042. 2.25 is exact in binary, and its tie goes to the even
// digit, 2.2.
TEST(FrontEndValueText, FloatsByFormat) {
    const struct {
        float v;
        int32_t format;
        const char16_t* text;
    } cases[] = {
        {2.345f, 2, u"2.35"}, {41.6f, 3, u"0042"},  {41.6f, 7, u"00000042"},    {2.25f, 8, u"2.2"},
        {2.5f, 9, u"2.50"},   {2.5f, 10, u"2.500"}, {3725.4f, 11, u"3725:2:5"}, {9.2f, 12, u"HH:MM:SS:9"},
        {1.0f, 13, u""},      {1.0f, 1, u""},
    };
    for (const auto& c : cases) {
        float v = c.v;
        EXPECT_EQ(Shown(DataType::Float, &v, c.format), c.text) << c.v << " in format " << c.format;
    }
}

TEST(FrontEndValueText, BoolsTextsAndMissingValues) {
    uint8_t on = 1, off = 0;
    EXPECT_EQ(Shown(DataType::Bool, &on, 13), u"On");
    EXPECT_EQ(Shown(DataType::Bool, &off, 14), u"Disabled");
    EXPECT_EQ(Shown(DataType::Bool, &on, 15), u"True");
    EXPECT_EQ(Shown(DataType::Bool, &on, 2), u"true");
    EXPECT_EQ(Shown(DataType::Bool, &off, -1), u"false");
    char16_t name[] = u"ABC";
    EXPECT_EQ(Shown(DataType::String, name, 7), u"ABC");
    // A text that fills its storage without a terminator shows at most 63 units.
    char16_t full[kValueTextUnits + 8];
    std::fill(std::begin(full), std::end(full), u'x');
    EXPECT_EQ(Shown(DataType::String, full, 2), std::u16string(kValueTextUnits - 1, u'x'));
    EXPECT_EQ(Shown(DataType::Int, nullptr, 2), u"");
    int32_t v = 3;
    // A vector shows as empty text even though the pointer is not null.
    EXPECT_EQ(Shown(DataType::Vector, &v, 2), u"");
}

}  // namespace
