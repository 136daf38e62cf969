/*
 * Feeds bytes built by the test-side BinaryWriter to CBinaryReader and checks values, results and
 * what is left. A read that needs more than the bytes hold fails, uses up the rest and marks the
 * reader short; a fixed-size target then keeps its content, which is why targets start with
 * telling values. Counts and counted strings have bounds of their own, which can refuse a value
 * without making the reader short. The ranged string tests also read back the system log from a
 * temporary folder.
 */
#include "basics/data/binary_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "basics/logging.h"
#include "tests/support/binary_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::BinaryWriter;

// Defaults of -1 tell a component that was left alone from one that was read.
struct Vec {
    float x = -1, y = -1, z = -1;
};

TEST(BinaryReader, ReadsLittleEndianFieldsInOrder) {
    BinaryWriter w;
    // The bytes 7, 0 and 2 go to ReadByte and two ReadFlag calls: 2 reads as true, so a flag need
    // not be stored as 1.
    w.Int32(0x01020304).Int32(-2).UInt32(0xDEADBEEF).Float(1.5f).Byte(7).Byte(0).Byte(2).Vector3(1, -2, 3.25f);
    w.Bytes("raw!");
    // Tests the writer itself first: the lowest byte of 0x01020304 has to come first, or the reads
    // below would prove nothing about byte order.
    ASSERT_EQ(w.Data()[0], 0x04);
    ASSERT_EQ(w.Data()[3], 0x01);

    CBinaryReader r(w.Data());
    int32_t a = 0, b = 0;
    uint32_t c = 0;
    float f = 0;
    uint8_t byte = 0;
    // Both start opposite to the value expected, so a flag left unread fails the test.
    bool off = true, on = false;
    Vec v;
    char raw[4] = {};
    EXPECT_TRUE(r.ReadInt32(a) && r.ReadInt32(b) && r.ReadUInt32(c) && r.ReadFloat(f) && r.ReadByte(byte) &&
                r.ReadFlag(off) && r.ReadFlag(on) && r.ReadVector3(v) && r.ReadBytes(raw, 4));
    EXPECT_EQ(a, 0x01020304);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 0xDEADBEEFu);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(byte, 7);
    EXPECT_FALSE(off);
    EXPECT_TRUE(on);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 3.25f);
    EXPECT_EQ(std::string(raw, 4), "raw!");
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_FALSE(r.IsShort());
}

TEST(BinaryReader, ShortReadKeepsDefaultsAndStaysShort) {
    BinaryWriter w;
    // Seven bytes: the first word takes four, and the second finds three where it needs four.
    w.Int32(5).Byte(1).Byte(2).Byte(3);
    CBinaryReader r(w.Data());
    int32_t first = 0, second = 99;
    ASSERT_TRUE(r.ReadInt32(first));
    EXPECT_FALSE(r.ReadInt32(second));
    EXPECT_EQ(second, 99);
    EXPECT_TRUE(r.IsShort());
    EXPECT_EQ(r.Remaining(), 0u);
    // The three bytes that were left are gone with the short read.
    uint8_t byte = 42;
    EXPECT_FALSE(r.ReadByte(byte));
    EXPECT_EQ(byte, 42);
    // Asking for zero bytes succeeds even on a short reader and with a null target.
    EXPECT_TRUE(r.ReadBytes(nullptr, 0));
}

TEST(BinaryReader, PartialBlocksAreNotTaken) {
    BinaryWriter w;
    // Eight bytes, against the twelve that a vector or the block needs and the nine to skip. Each
    // scope starts a fresh reader, since a short one stays short.
    w.Float(1).Float(2);
    {
        CBinaryReader r(w.Data());
        Vec v;
        EXPECT_FALSE(r.ReadVector3(v));
        EXPECT_EQ(v.x, -1.0f);
        EXPECT_TRUE(r.IsShort());
    }
    {
        CBinaryReader r(w.Data());
        char block[12] = {'k', 'e', 'p', 't'};
        EXPECT_FALSE(r.ReadBytes(block, sizeof(block)));
        EXPECT_EQ(std::string(block, 4), "kept");
    }
    {
        CBinaryReader r(w.Data());
        EXPECT_FALSE(r.Skip(9));
        EXPECT_TRUE(r.IsShort());
    }
    CBinaryReader empty;
    int32_t value = 3;
    EXPECT_FALSE(empty.ReadInt32(value));
    EXPECT_EQ(value, 3);
}

// A run of words reads as the words one by one would: those the bytes hold, then short.
TEST(BinaryReader, WordRunsReadTheWordsTheBytesHold) {
    struct Case {
        size_t wordsStored;
        size_t extraBytes;
        size_t wordsAsked;
    };
    // Case{2, 3, 4} stores 100, 101 and three loose bytes: both ways give 100, 101, -1, -1 and end
    // short at the same position. Case{3, 0, 0} asks for nothing, so the reader must not move. The
    // words asked stay within 4, the size of both arrays.
    for (const Case c : {Case{4, 0, 4}, Case{5, 3, 4}, Case{2, 0, 4}, Case{2, 3, 4}, Case{0, 2, 3}, Case{3, 0, 0}}) {
        BinaryWriter w;
        for (size_t i = 0; i < c.wordsStored; ++i) w.Int32(static_cast<int32_t>(100 + i));
        for (size_t i = 0; i < c.extraBytes; ++i) w.Byte(9);
        CBinaryReader runs(w.Data()), oneByOne(w.Data());
        int32_t run[4] = {-1, -1, -1, -1}, single[4] = {-1, -1, -1, -1};
        const bool whole = runs.ReadInt32s(run, c.wordsAsked);
        for (size_t i = 0; i < c.wordsAsked; ++i) oneByOne.ReadInt32(single[i]);
        SCOPED_TRACE(testing::Message() << c.wordsStored << " words and " << c.extraBytes << " bytes, " << c.wordsAsked
                                        << " asked");
        EXPECT_EQ(whole, !oneByOne.IsShort());
        EXPECT_EQ(runs.IsShort(), oneByOne.IsShort());
        EXPECT_EQ(runs.Position(), oneByOne.Position());
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(run[i], single[i]) << "word " << i;
    }
}

// A count is bounded by the records that can still start in the bytes left: the last may be cut.
TEST(BinaryReader, CountsAreBoundedByTheRecordsThatCanStillStart) {
    // The bound is the twelve bytes divided by the record size, rounded up: 12 / 5 gives 3, so a
    // stored 3 passes and a stored 4 is refused and lowered to 3. A record of 48 bytes still
    // allows one. Negative counts become 0, and a record size of 0 lets 12 through.
    struct Case {
        int32_t stored;
        size_t recordBytes;
        bool usable;
        int32_t count;
    };
    // Twelve bytes follow each count.
    for (const Case& c : {Case{2, 6, true, 2}, Case{0, 6, true, 0}, Case{3, 6, false, 2}, Case{-1, 6, false, 0},
                          Case{INT_MAX, 4, false, 3}, Case{INT_MIN, 1, false, 0}, Case{12, 0, true, 12},
                          Case{3, 5, true, 3}, Case{4, 5, false, 3}, Case{1, 48, true, 1}, Case{2, 48, false, 1},
                          Case{1, SIZE_MAX / 2, true, 1}, Case{INT_MAX, SIZE_MAX / 2, false, 1}}) {
        BinaryWriter w;
        w.Int32(c.stored).Bytes(std::string(12, 'x'));
        CBinaryReader r(w.Data());
        // No case expects -7, so the checks show that ReadCount writes count even when it refuses,
        // and a loop can run on the lowered value.
        int32_t count = -7;
        EXPECT_EQ(r.ReadCount(count, c.recordBytes), c.usable) << c.stored;
        EXPECT_EQ(count, c.count) << c.stored;
        EXPECT_EQ(r.Position(), 4u);
        EXPECT_EQ(r.RefusedCounts(), c.usable ? 0u : 1u) << c.stored;
    }
    CBinaryReader nothing;
    int32_t count = -7;
    // With no bytes for the count itself the target becomes 0, unlike ReadInt32, which keeps the
    // old value.
    EXPECT_FALSE(nothing.ReadCount(count, 4));
    EXPECT_EQ(count, 0);
}

TEST(BinaryReader, FixedNamesAreTerminatedInTheirLastUnit) {
    BinaryWriter w;
    // The middle name fills its eight units without a terminator, so the reader puts one in place
    // of the H.
    w.FixedName(u"Bob", 8).Units(u"ABCDEFGH").FixedName(u"cut", 8);
    CBinaryReader r(w.Data());
    char16_t name[8];
    ASSERT_TRUE(r.ReadFixedName(name));
    EXPECT_EQ(std::u16string(name), u"Bob");
    ASSERT_TRUE(r.ReadFixedName(name));
    EXPECT_EQ(std::u16string(name), u"ABCDEFG");
    // Nine units need 18 bytes and 16 are left, so the read fails and the default stays.
    char16_t longer[9] = u"default";
    EXPECT_FALSE(r.ReadFixedName(longer));
    EXPECT_EQ(std::u16string(longer), u"default");
}

// A counted string read into a field of exactly its capacity on the heap, so any
// write past the field shows up under the address sanitizer.
struct StringCase {
    const char* name;
    int32_t count;
    std::u16string units;  // what follows the count
    size_t capacity;
    bool result;
    std::u16string stored;  // "<untouched>" when the field keeps its old content
    bool shortAfter;
    size_t unitsLeft;  // units still unread afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case, where
// it would otherwise show raw bytes.
void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

const std::u16string kUntouched = u"<untouched>";

class CountedString : public testing::TestWithParam<StringCase> {};

TEST_P(CountedString, NeverWritesPastTheField) {
    const StringCase& c = GetParam();
    BinaryWriter w;
    w.Int32(c.count).Units(c.units);
    CBinaryReader r(w.Data());
    auto field = std::make_unique<char16_t[]>(c.capacity);
    // The array from make_unique is zeroed, and those zeros would pass for a terminator written by
    // the reader.
    std::fill_n(field.get(), c.capacity, u'#');
    const bool result = r.ReadCountedString(field.get(), c.capacity);
    EXPECT_EQ(result, c.result);
    const std::u16string held(field.get(), c.capacity);
    if (c.stored == kUntouched) {
        EXPECT_EQ(held, std::u16string(c.capacity, u'#'));
    } else {
        // Without a terminator find gives npos and substr returns the whole field, so the next
        // check asks for the terminator by itself.
        EXPECT_EQ(held.substr(0, held.find(u'\0')), c.stored);
        EXPECT_NE(held.find(u'\0'), std::u16string::npos);
    }
    EXPECT_EQ(r.IsShort(), c.shortAfter);
    EXPECT_EQ(r.Remaining(), c.unitsLeft * 2);
}

// A field of 8 holds 7 units and the terminator: count 8 stores abcdefg, passes over the h and
// leaves Z unread. A negative count takes nothing beyond itself and is not a short read. A count
// past the end stores what was there, as with ab for count 5, but returns false and leaves the
// reader short. The case names become part of the test names, so they keep to letters.
INSTANTIATE_TEST_SUITE_P(
    WithoutRange, CountedString,
    testing::Values(StringCase{"Fits", 3, u"abcZ", 8, true, u"abc", false, 1},
                    StringCase{"Empty", 0, u"Z", 8, true, u"", false, 1},
                    StringCase{"FillsFieldExactly", 7, u"abcdefgZ", 8, true, u"abcdefg", false, 1},
                    StringCase{"EndsWithTheBytes", 3, u"abc", 8, true, u"abc", false, 0},
                    StringCase{"OneTooLongIsCut", 8, u"abcdefghZ", 8, true, u"abcdefg", false, 1},
                    StringCase{"LongerIsCutAndSkipped", 12, u"abcdefghijklZ", 8, true, u"abcdefg", false, 1},
                    StringCase{"NegativeReadsNothing", -1, u"abc", 8, false, kUntouched, false, 3},
                    StringCase{"CountPastTheEnd", 5, u"ab", 8, false, u"ab", true, 0},
                    StringCase{"HugeCount", INT_MAX, u"abc", 8, false, u"abc", true, 0},
                    StringCase{"HugeCountLongText", INT_MAX, u"abcdefghij", 4, false, u"abc", true, 0},
                    StringCase{"OneUnitField", 3, u"abcZ", 1, true, u"", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct RuleCase {
    const char* name;
    StringCountRule rule;
    int32_t count;
    std::u16string units;  // what follows the count
    bool result;
    std::u16string stored;
    bool shortAfter;
    size_t unitsLeft;
};

// Four units hold 3 and a terminator, so 4 is the first count too long. Refuse leaves its units
// unread, 5 of them for abcdZ, while SkipLonger passes over them and leaves just Z. The field
// keeps old in each failing case, even when the bytes run out, unlike the overload without a rule,
// which stores the units that were there.
TEST(CountedStringRule, DecidesWhatAnEmptyOrTooLongCountDoes) {
    // A four-unit field holding "old"; SkipLonger passes over counts up to 6.
    const RuleCase cases[] = {
        {"RefuseFits", StringCountRule::Refuse, 3, u"abcZ", true, u"abc", false, 1},
        {"RefuseZero", StringCountRule::Refuse, 0, u"Z", false, u"old", false, 1},
        {"RefuseLonger", StringCountRule::Refuse, 4, u"abcdZ", false, u"old", false, 5},
        {"RefuseNegative", StringCountRule::Refuse, -2, u"ab", false, u"old", false, 2},
        {"RefusePastTheEnd", StringCountRule::Refuse, 3, u"ab", false, u"old", true, 0},
        {"RefuseEndsWithTheBytes", StringCountRule::Refuse, 3, u"abc", true, u"abc", false, 0},
        {"EmptyOnZero", StringCountRule::RefuseButEmptyOnZero, 0, u"Z", true, u"", false, 1},
        {"EmptyOnZeroLonger", StringCountRule::RefuseButEmptyOnZero, 4, u"abcdZ", false, u"old", false, 5},
        {"EmptyOnZeroNegative", StringCountRule::RefuseButEmptyOnZero, -1, u"Z", false, u"old", false, 1},
        {"SkipJustLonger", StringCountRule::SkipLonger, 4, u"abcdZ", false, u"old", false, 1},
        {"SkipLongest", StringCountRule::SkipLonger, 6, u"abcdefZ", false, u"old", false, 1},
        {"SkipBeyondLongestReadsNothing", StringCountRule::SkipLonger, 7, u"abcdefgZ", false, u"old", false, 8},
        {"SkipZero", StringCountRule::SkipLonger, 0, u"Z", false, u"old", false, 1},
        {"SkipPastTheEnd", StringCountRule::SkipLonger, 5, u"ab", false, u"old", true, 0},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryWriter w;
        w.Int32(c.count).Units(c.units);
        CBinaryReader r(w.Data());
        // Made anew for each case, since a successful read would leave its text for the next.
        char16_t field[4] = u"old";
        EXPECT_EQ(r.ReadCountedString(field, c.rule, 6), c.result);
        EXPECT_EQ(std::u16string(field), c.stored);
        EXPECT_EQ(r.IsShort(), c.shortAfter);
        EXPECT_EQ(r.Remaining(), c.unitsLeft * 2);
    }
}

// Gives the system log a folder of its own, and resets the log folder in TearDown, before m_folder
// is destroyed.
class RangedString : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(m_folder.Wide()); }
    void TearDown() override { SetLogFolder(u""); }
    std::string Log() const { return m_folder.Read("SystemLog.txt"); }

    testsupport::TempFolder m_folder;
};

TEST_F(RangedString, CountOutsideTheRangeIsLoggedAndItsUnitsLeftUnread) {
    for (int32_t count : {0, 64, -3, INT_MAX}) {
        BinaryWriter w;
        // The 77 stands where the string's units would be. Reading it back shows that a refused
        // count moved the reader by its own four bytes and no further.
        w.Int32(count).Int32(77);
        CBinaryReader r(w.Data());
        // 63 units and a terminator fill this field exactly.
        char16_t name[64] = u"old";
        EXPECT_FALSE(r.ReadCountedString(name, 1, 63, "Timer::Load - Incorrect length."));
        EXPECT_EQ(std::u16string(name), u"old");
        int32_t next = 0;
        EXPECT_TRUE(r.ReadInt32(next));
        EXPECT_EQ(next, 77);
    }
    const std::string line = "Error: Timer::Load - Incorrect length.\n";
    EXPECT_EQ(Log(), line + line + line + line);
}

TEST_F(RangedString, CountInsideTheRangeReadsQuietly) {
    BinaryWriter w;
    // The wide and the narrow text both come back as two-byte units. The last string claims 5
    // units and has 2.
    w.CountedString(u"Timer").CountedString("x").Int32(5).Units(u"ab");
    CBinaryReader r(w.Data());
    char16_t name[64] = u"old";
    EXPECT_TRUE(r.ReadCountedString(name, 1, 63, "unused"));
    EXPECT_EQ(std::u16string(name), u"Timer");
    EXPECT_TRUE(r.ReadCountedString(name, 1, 63, "unused"));
    EXPECT_EQ(std::u16string(name), u"x");
    // A range wider than the field still stops at the field and at the end of the bytes.
    char16_t small[2] = u"o";
    // 5 lies within 1 to 1000, so nothing is logged. The field takes the a and a terminator, and
    // the missing units make the read fail.
    EXPECT_FALSE(r.ReadCountedString(small, 1, 1000, "unused"));
    EXPECT_EQ(std::u16string(small), u"a");
    EXPECT_TRUE(r.IsShort());
    EXPECT_EQ(Log(), "");
}

}  // namespace
