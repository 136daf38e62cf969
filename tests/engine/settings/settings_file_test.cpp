/*
 * Tests how CSettingsFile finds a key in a section of a text and which bytes it stores for the
 * value. Most cases are table rows: a row's text is looked up into a buffer prefilled with a
 * marker byte, and what changed is compared with the expected bytes. The rows are grouped by
 * matching rules, value forms and limits. Separate tests cover small destinations, null or empty
 * input, and the messages logged for a missing section or key.
 */
#include "engine/settings/settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "basics/logging.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lays the values end to end as they sit in memory, so Of<int32_t>({1, 2}) is eight bytes. The
// element type must be spelled out where its size matters, since that size is part of the
// expectation.
template <typename T>
Bytes Of(std::initializer_list<T> values) {
    Bytes bytes;
    for (const T& v : values) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    return bytes;
}

// A stored string includes its closing zero byte, so "abc" is expected as four bytes.
Bytes Chars(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// Fills the destination before a lookup to show which bytes were written. An expected value must
// not end in this byte, because the trimming in Get would take it for untouched space.
constexpr uint8_t kSentinel = 0xCD;
constexpr size_t kBuffer = 256;

// The text sits in a block of exactly its own size, without the zero byte after it,
// so a scan past the end shows up under the address sanitizer.
struct Lookup {
    bool found;
    Bytes written;  // the destination up to its last changed byte
};

// Runs one lookup on a fresh copy of the text, with reporting off. The capacity is only what
// GetValue is told; the real buffer stays at kBuffer bytes, so a write past a smaller capacity
// shows up in the result. Do not pass a capacity above kBuffer.
Lookup Get(const std::string& text, const char* section, const char* key, uint16_t type,
           size_t capacity = kBuffer) {
    auto exact = std::make_unique<char[]>(text.size());
    std::memcpy(exact.get(), text.data(), text.size());
    const CSettingsFile file(exact.get(), static_cast<int32_t>(text.size()));
    std::array<uint8_t, kBuffer> out;
    out.fill(kSentinel);
    const bool found = file.GetValue(section, key, out.data(), type, false, capacity);
    // Trimming from the end keeps marker bytes that lie between written ones, so a gap in the
    // output would fail the comparison.
    size_t end = out.size();
    while (end > 0 && out[end - 1] == kSentinel) --end;
    return {found, Bytes(out.begin(), out.begin() + end)};
}

struct Case {
    // Also becomes the test's name suffix, so it must be unique within its group and hold only
    // letters, digits and underscores.
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    // A plain number, so that rows can also pass types the reader does not know, such as 5 and 99.
    uint16_t type;
    bool found;
    Bytes stored;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SettingsLookup : public testing::TestWithParam<Case> {};

// Compares the bytes as well as the result, so a lookup that fails but still writes something does
// not pass.
TEST_P(SettingsLookup, StoresExactlyTheValue) {
    const Case& c = GetParam();
    const Lookup got = Get(c.text, c.section, c.key, c.type);
    EXPECT_EQ(got.found, c.found);
    EXPECT_EQ(got.written, c.stored);
}

// Expected where a lookup must leave the destination untouched.
const Bytes kNothing;

// Only the first section with the right name is searched, and the next header ends it: X in a
// second [S] is not found. A header with nothing but blank lines after it counts as missing.
// Within the section, a line whose value has no known form is passed over, so "X = abc" followed
// by "X = 3" gives 3.
INSTANTIATE_TEST_SUITE_P(
    Matching, SettingsLookup,
    testing::Values(
        Case{"SectionIgnoresCase", "[Player1]\nDPadX = 5\n", "player1", "DPadX", kSettingInt32, true, Of<int32_t>({5})},
        Case{"SectionLengthMustMatch", "[Player10]\nDPadX = 5\n", "Player1", "DPadX", kSettingInt32, false, kNothing},
        Case{"IndentedHashIsComment", "[P]\n  # DPadX = 5\n", "P", "DPadX", kSettingInt32, false, kNothing},
        Case{"SemicolonIsComment", "[P]\n; DPadX = 5\nDPadX = 6", "P", "DPadX", kSettingInt32, true, Of<int32_t>({6})},
        Case{"NoBlanks", "[P]\nDPadX=5", "P", "DPadX", kSettingInt32, true, Of<int32_t>({5})},
        Case{"TabsAndKeyCase", "[P]\r\ndpadx\t=\t5\r\n", "P", "DPadX", kSettingInt32, true, Of<int32_t>({5})},
        Case{"KeyLengthMustMatch", "[P]\nDPadXY = 5\n", "P", "DPadX", kSettingInt32, false, kNothing},
        Case{"IndentedKeyAndBlankLines", "[P]\n\n\r\n\t  DPadX = 5\n", "P", "DPadX", kSettingInt32, true,
             Of<int32_t>({5})},
        Case{"KeyAfterOtherSectionIsMissing", "[A]\nY = 1\n[B]\nX = 2\n", "A", "X", kSettingInt32, false, kNothing},
        Case{"SecondSectionOfSameNameNotSearched", "[S]\nY = 1\n[S]\nX = 2\n", "S", "X", kSettingInt32, false,
             kNothing},
        Case{"HeaderAsLastLineIsMissing", "X = 1\n[S]\n\r\n", "S", "X", kSettingInt32, false, kNothing},
        Case{"HeaderNameEndsOnItsLine", "[S\n]\nX = 1\n", "S", "X", kSettingInt32, false, kNothing},
        Case{"UnknownFormGoesOnToNextLine", "[S]\nX = abc\nX = 3\n", "S", "X", kSettingInt32, true, Of<int32_t>({3})},
        Case{"KeyWithoutEqualsTakesNoLaterValue", "[S]\nX\nOther = 7\n", "S", "X", kSettingInt32, false, kNothing},
        Case{"DashWithoutDigitDoesNotCount", "[S]\nX = -a\n", "S", "X", kSettingInt32, false, kNothing},
        Case{"EmptyValueDoesNotCount", "[S]\nX =\nY = 1", "S", "X", kSettingInt32, false, kNothing}),
    [](const auto& info) { return std::string(info.param.name); });

// The type sets the size of each number: 70000 as 16 bits leaves 70000 - 65536 = 4464, and 321 as
// a char leaves 321 - 256 = 65, 'A'. Lists of bool or char keep just the first number. Rectangles,
// colours and strings ignore the type. A rectangle swaps its middle numbers, so 1, 2, 3, 4 is
// stored as 1, 3, 2, 4. A colour puts its first number in the lowest byte: 5, 300 and 7 become
// 0x05, 0x2C (300 - 256) and 0x07, together 0x00072C05.
INSTANTIATE_TEST_SUITE_P(
    Forms, SettingsLookup,
    testing::Values(
        Case{"ListAsInt32", "[S]\nButtons = 1,2,3\n", "S", "Buttons", kSettingInt32, true, Of<int32_t>({1, 2, 3})},
        Case{"ListAsLong", "[S]\nButtons = 1,2,3\n", "S", "Buttons", kSettingLong, true, Of<int32_t>({1, 2, 3})},
        Case{"ListAsBoolKeepsFirst", "[S]\nButtons = 1,2,3\n", "S", "Buttons", kSettingBool, true, Of<bool>({true})},
        Case{"ListAsCharKeepsFirst", "[S]\nX = 65,66\n", "S", "X", kSettingChar, true, Of<char>({'A'})},
        Case{"ListAsInt16", "[S]\nX = 70000,-1\n", "S", "X", kSettingInt16, true, Of<int16_t>({4464, -1})},
        Case{"ListAsFloat", "[S]\nX = 1.5,2\n", "S", "X", kSettingFloat, true, Of<float>({1.5f, 2.0f})},
        Case{"ListAsDouble", "[S]\nX = -1,.25\n", "S", "X", kSettingDouble, true, Of<double>({-1.0, 0.25})},
        Case{"DecimalListAsInt32Truncates", "[S]\nX = 1.9,-2.9\n", "S", "X", kSettingInt32, true,
             Of<int32_t>({1, -2})},
        Case{"SpaceAfterCommaEndsList", "[S]\nX = 1, 2\n", "S", "X", kSettingInt32, true, Of<int32_t>({1, 0})},
        Case{"TrailingPoint", "[S]\nX = 5.\n", "S", "X", kSettingDouble, true, Of<double>({5.0})},
        Case{"PointAloneIsZero", "[S]\nX = .\n", "S", "X", kSettingFloat, true, Of<float>({0.0f})},
        Case{"NegativeDecimalAsDouble", "[S]\nX = -2.5\n", "S", "X", kSettingDouble, true, Of<double>({-2.5})},
        Case{"NegativeDecimalAsFloat", "[S]\nX = -2.5\n", "S", "X", kSettingFloat, true, Of<float>({-2.5f})},
        Case{"IntegerAsFloat", "[S]\nX = 7\n", "S", "X", kSettingFloat, true, Of<float>({7.0f})},
        Case{"IntegerAsDouble", "[S]\nX = 7\n", "S", "X", kSettingDouble, true, Of<double>({7.0})},
        Case{"IntegerAsInt16KeepsLow16", "[S]\nX = 70000\n", "S", "X", kSettingInt16, true, Of<int16_t>({4464})},
        Case{"IntegerAsCharKeepsLow8", "[S]\nX = 321\n", "S", "X", kSettingChar, true, Of<char>({'A'})},
        Case{"ZeroAsBool", "[S]\nX = 0\n", "S", "X", kSettingBool, true, Of<uint8_t>({0})},
        Case{"DecimalAsInt32Truncates", "[S]\nX = -2.7\n", "S", "X", kSettingInt32, true, Of<int32_t>({-2})},
        Case{"DecimalBelowOneAsBoolIsFalse", "[S]\nX = 0.5\n", "S", "X", kSettingBool, true, Of<uint8_t>({0})},
        Case{"UnknownTypeStoresNothing", "[S]\nX = 7\n", "S", "X", 5, false, kNothing},
        Case{"UnknownTypeListStoresNothing", "[S]\nX = 7,8\n", "S", "X", 99, false, kNothing},
        Case{"RectangleOrder", "[S]\nX = R 1, 2, 3, 4\n", "S", "X", kSettingBool, true, Of<int32_t>({1, 3, 2, 4})},
        Case{"RectangleNegatives", "[S]\nX = R(-1,2,-3,4)\n", "S", "X", kSettingInt32, true,
             Of<int32_t>({-1, -3, 2, 4})},
        Case{"Colour", "[S]\nX = C 255, 128, 0\n", "S", "X", kSettingInt32, true, Of<uint32_t>({0x000080FF})},
        Case{"ColourSkipsDashAndKeepsLowBytes", "[S]\nX = C -5, 300, 7\n", "S", "X", kSettingInt32, true,
             Of<uint32_t>({0x00072C05})},
        Case{"StringWhateverType", "[S]\nX = \"two words\" tail\n", "S", "X", kSettingDouble, true,
             Chars("two words")},
        Case{"StringAsInt32", "[S]\nX = \"two words\"\n", "S", "X", kSettingInt32, true, Chars("two words")}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes no blank after a comma, because a blank there ends the list.
std::string ListOf(int count) {
    std::string list;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) list += ',';
        list += std::to_string(i);
    }
    return list;
}

// The bytes expected for ListOf with the same count, when read as 32-bit integers.
Bytes Int32Sequence(int count) {
    Bytes bytes;
    for (int32_t i = 1; i <= count; ++i) {
        const Bytes one = Of<int32_t>({i});
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// Forty integers would need 160 bytes and fit the 256-byte buffer, so it is the list limit that
// stops at 32. A number is cut to 15 characters and its remaining digits are skipped, so the 5
// after the comma is still read. A rectangle or colour that lacks numbers stores nothing, while a
// list ending in a comma gets a final 0. The row with a zero byte passes its length of 19, since
// the string would otherwise end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Limits, SettingsLookup,
    testing::Values(
        Case{"UnclosedStringRunsToTextEnd", "[S]\nX = \"abc\ndef", "S", "X", kSettingInt32, true, Chars("abc\ndef")},
        Case{"ListStopsAt32", "[S]\nX = " + ListOf(40) + "\n", "S", "X", kSettingInt32, true, Int32Sequence(32)},
        Case{"LongNumberCutTo15Characters", "[S]\nX = 12345678901234567,5\n", "S", "X", kSettingDouble, true,
             Of<double>({123456789012345.0, 5.0})},
        Case{"LongIntegerSaturates", "[S]\nX = 99999999999\n", "S", "X", kSettingInt32, true,
             Of<int32_t>({INT_MAX})},
        Case{"RectangleShortOfNumbers", "[S]\nX = R 1, 2", "S", "X", kSettingInt32, false, kNothing},
        Case{"ColourShortOfNumbers", "[S]\nX = C 1, 2\n", "S", "X", kSettingInt32, false, kNothing},
        Case{"ValueAtTextEnd", "[S]\nX = ", "S", "X", kSettingInt32, false, kNothing},
        Case{"ListEndsWithComma", "[S]\nX = 4,", "S", "X", kSettingInt32, true, Of<int32_t>({4, 0})},
        Case{"TextEndsAtZeroByte", std::string("[S]\nX = 1\0[T]\nY = 2", 19), "T", "Y", kSettingInt32, false,
             kNothing}),
    [](const auto& info) { return std::string(info.param.name); });

// Strings and lists are shortened to fit: four bytes hold "abc" and its zero byte, and twelve
// bytes hold one whole double, with the other four left alone.
TEST(SettingsFile, DestinationCapacityBoundsEveryForm) {
    EXPECT_EQ(Get("[S]\nX = \"abcdef\"", "S", "X", 0, 4).written, Chars("abc"));
    EXPECT_EQ(Get("[S]\nX = 1,2,3", "S", "X", kSettingInt32, 8).written, Of<int32_t>({1, 2}));
    EXPECT_EQ(Get("[S]\nX = 1,2,3", "S", "X", kSettingDouble, 12).written, Of<double>({1.0}));

    // A rectangle needs 16 bytes and is stored whole or not at all; the same goes for a single
    // number.
    const Lookup rect = Get("[S]\nX = R 1,2,3,4", "S", "X", kSettingInt32, 12);
    EXPECT_FALSE(rect.found);
    EXPECT_TRUE(rect.written.empty());
    const Lookup number = Get("[S]\nX = 7", "S", "X", kSettingDouble, 4);
    EXPECT_FALSE(number.found);
    EXPECT_TRUE(number.written.empty());
    // With no room even for the zero byte, a string counts as not found.
    EXPECT_FALSE(Get("[S]\nX = \"a\"", "S", "X", 0, 0).found);
}

// Each failing lookup shares one variable, which must still be -1 at the end. In the last of them
// the length 8 covers just "[S]\nX = ", so the digit lies right behind the text and must not be
// read.
TEST(SettingsFile, NullArgumentsAndEmptyTextsFindNothing) {
    const std::string text = "[S]\nX = 1\n";
    const CSettingsFile file(text.c_str(), static_cast<int32_t>(text.size()));
    int32_t value = -1;
    EXPECT_FALSE(file.GetValue(nullptr, "X", &value, kSettingInt32, false, sizeof(value)));
    EXPECT_FALSE(file.GetValue("S", nullptr, &value, kSettingInt32, false, sizeof(value)));
    EXPECT_FALSE(file.GetValue("S", "X", nullptr, kSettingInt32, false, sizeof(value)));
    EXPECT_FALSE(CSettingsFile(text.c_str(), 0).GetValue("S", "X", &value, kSettingInt32, false, sizeof(value)));
    EXPECT_FALSE(CSettingsFile(text.c_str(), -5).GetValue("S", "X", &value, kSettingInt32, false, sizeof(value)));
    EXPECT_FALSE(CSettingsFile(nullptr, 10).GetValue("S", "X", &value, kSettingInt32, false, sizeof(value)));
    // The length, not the zero byte, ends the text.
    EXPECT_FALSE(CSettingsFile(text.c_str(), 8).GetValue("S", "X", &value, kSettingInt32, false, sizeof(value)));
    EXPECT_EQ(value, -1);
    // The same file object does find the value with proper arguments, so the failures above come
    // from the arguments and not from the text.
    EXPECT_TRUE(file.GetValue("S", "X", &value, kSettingInt32, false, sizeof(value)));
    EXPECT_EQ(value, 1);
}

// Sends the log to a temporary folder of its own for each test. The log folder is reset in
// TearDown, which runs before the fixture's members are destroyed, so logging no longer points
// there when m_folder goes away.
class SettingsReport : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(m_folder.Wide()); }
    void TearDown() override { SetLogFolder(u""); }

    // Runs a lookup that must fail and returns the whole log file. The log grows within a test, so
    // a second call also returns the line of the first.
    std::string LogAfter(const char* section, const char* key, bool report) {
        const std::string text = "[Player1]\nDPadX = 5\n[Empty]\n";
        const CSettingsFile file(text.c_str(), static_cast<int32_t>(text.size()));
        int32_t value = 0;
        EXPECT_FALSE(file.GetValue(section, key, &value, kSettingInt32, report, sizeof(value)));
        return m_folder.Read("SystemLog.txt");
    }

    testsupport::TempFolder m_folder;
};

// The limit counts the message without the "Error: " in front: the 23 characters of "Could not
// find section " leave room for 40 of the 100 letters.
TEST_F(SettingsReport, MissingSectionIsLoggedCutTo63Characters) {
    EXPECT_EQ(LogAfter("Player2", "DPadX", true), "Error: Could not find section Player2\n");
    const std::string longName(100, 'n');
    const std::string logged = "Could not find section " + longName;
    EXPECT_EQ(LogAfter(longName.c_str(), "DPadX", true),
              "Error: Could not find section Player2\nError: " + logged.substr(0, 63) + "\n");
}

// Here "Could not find Player1::" takes 24 characters, which leaves 103 of the 200 letters.
TEST_F(SettingsReport, MissingKeyIsLoggedCutTo127Characters) {
    EXPECT_EQ(LogAfter("Player1", "DPadY", true), "Error: Could not find Player1::DPadY\n");
    const std::string longKey(200, 'k');
    const std::string logged = "Could not find Player1::" + longKey;
    EXPECT_EQ(LogAfter("Player1", longKey.c_str(), true),
              "Error: Could not find Player1::DPadY\nError: " + logged.substr(0, 127) + "\n");
}

// The header is there, but as the last line it has no content to search, so the message names the
// section and not the key.
TEST_F(SettingsReport, SectionWithNothingAfterItsHeaderIsReportedMissing) {
    EXPECT_EQ(LogAfter("Empty", "DPadX", true), "Error: Could not find section Empty\n");
}

TEST_F(SettingsReport, ReportingOffIsSilent) {
    EXPECT_EQ(LogAfter("Player2", "DPadX", false), "");
    EXPECT_EQ(LogAfter("Player1", "DPadY", false), "");
    // A null section is turned away without a message even when reporting is on.
    EXPECT_EQ(LogAfter(nullptr, "DPadY", true), "");
}

}  // namespace
