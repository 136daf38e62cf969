/*
 * Checks how the start and end of a data file are recognised for each of five kinds.
 * DataFileFormatOf gives the format of a kind, ReadDataFileHeader compares the magic and, where
 * the format has a version, reads a separator and three digits, and ReadDataFileTrailer checks the
 * closing magic. Tables drive the header tests: first one case per kind, then variants of the
 * Behaviours header.
 */
#include "basics/data/data_file_header.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/binary_writer.h"

namespace {

using testsupport::BinaryWriter;

// Sixteen characters; with the separator and three digits they make the 20 header bytes expected
// below.
constexpr const char* kBehaviourMagic = "ZelvoraBH000.001";

struct KindCase {
    DataFileKind kind;
    const char* magic;
    size_t headerBytes;
};

// Names a failing case by its magic in GoogleTest's output.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.magic; }

class EveryKind : public testing::TestWithParam<KindCase> {};

TEST_P(EveryKind, AcceptsItsOwnMagicAndNoOther) {
    const KindCase& c = GetParam();
    const DataFileFormat& format = DataFileFormatOf(c.kind);
    BinaryWriter w;
    // The sound bank has no version: its 23 magic characters are the whole header, and version
    // must come back as 0 and not stay -1.
    if (format.hasVersion) {
        w.Header(c.magic, 46);
    } else {
        w.Bytes(c.magic);
    }
    // Some body after the header, so that Position shows whether the reader stopped at the
    // header's end.
    w.Int32(123);
    CBinaryReader r(w.Data());
    int32_t version = -1;
    ASSERT_TRUE(ReadDataFileHeader(r, format, version));
    EXPECT_EQ(version, format.hasVersion ? 46 : 0);
    EXPECT_EQ(r.Position(), c.headerBytes);

    // Two kinds are enough, as at least one of them differs from the kind under test. Their byte
    // counts go unused here.
    for (const KindCase& other : {KindCase{DataFileKind::Behaviours, kBehaviourMagic, 20},
                                  KindCase{DataFileKind::EntityLibrary, "ZelvoraEnt000.001", 21}}) {
        if (other.kind == c.kind) continue;
        CBinaryReader again(w.Data());
        EXPECT_FALSE(ReadDataFileHeader(again, DataFileFormatOf(other.kind), version)) << other.magic;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         testing::Values(KindCase{DataFileKind::Behaviours, kBehaviourMagic, 20},
                                         KindCase{DataFileKind::GameDefinitions, "ZelvoraDef000.001", 21},
                                         KindCase{DataFileKind::EntityLibrary, "ZelvoraEnt000.001", 21},
                                         KindCase{DataFileKind::ParticleDefinitions, "ZelvoraPar000.001", 21},
                                         KindCase{DataFileKind::SoundBank, "ZelvoraSound000.001.001", 23}));

TEST(DataFileFormats, BoxesAndTrailersPerKind) {
    EXPECT_STREQ(DataFileFormatOf(DataFileKind::Behaviours).trailerMessage, "Unexpected end of Behaviour file.");
    EXPECT_STREQ(DataFileFormatOf(DataFileKind::GameDefinitions).trailerMessage, "Unexpected end of Definition file.");
    EXPECT_STREQ(DataFileFormatOf(DataFileKind::SoundBank).trailerMessage, "Unexpected end of Sound file.");
    // A null message marks a kind without a trailer; the same two kinds show no box for a wrong
    // magic.
    EXPECT_EQ(DataFileFormatOf(DataFileKind::EntityLibrary).trailerMessage, nullptr);
    EXPECT_EQ(DataFileFormatOf(DataFileKind::ParticleDefinitions).trailerMessage, nullptr);
    EXPECT_TRUE(DataFileFormatOf(DataFileKind::Behaviours).badMagicShowsBox);
    EXPECT_TRUE(DataFileFormatOf(DataFileKind::GameDefinitions).badMagicShowsBox);
    EXPECT_TRUE(DataFileFormatOf(DataFileKind::SoundBank).badMagicShowsBox);
    EXPECT_FALSE(DataFileFormatOf(DataFileKind::EntityLibrary).badMagicShowsBox);
    EXPECT_FALSE(DataFileFormatOf(DataFileKind::ParticleDefinitions).badMagicShowsBox);
}

// In refused cases version is -1, the value the test starts from: the reader must not write it
// until the whole header has passed.
struct HeaderCase {
    const char* name;
    std::string magic;
    char separator;
    std::string digits;
    bool accepted;
    int32_t version;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class BehaviourHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(BehaviourHeader, ReadsVersionAndComparesMagicInFull) {
    const HeaderCase& c = GetParam();
    BinaryWriter w;
    w.Header(c.magic, c.digits, c.separator);
    CBinaryReader r(w.Data());
    int32_t version = -1;
    EXPECT_EQ(ReadDataFileHeader(r, DataFileFormatOf(DataFileKind::Behaviours), version), c.accepted);
    EXPECT_EQ(version, c.version);
}

// Digits are taken up to the first character that is not one: 9ab gives 9, while abc and a leading
// blank give 0, and 046 is decimal 46. The separator's value does not matter in the three cases
// that vary it. One missing character, as with 04, refuses the header and leaves version alone.
INSTANTIATE_TEST_SUITE_P(
    Headers, BehaviourHeader,
    testing::Values(HeaderCase{"SpaceSeparator", kBehaviourMagic, ' ', "046", true, 46},
                    HeaderCase{"DotSeparator", kBehaviourMagic, '.', "046", true, 46},
                    HeaderCase{"ZeroSeparator", kBehaviourMagic, '\0', "046", true, 46},
                    HeaderCase{"LeadingZeros", kBehaviourMagic, ' ', "009", true, 9},
                    HeaderCase{"DigitsStopAtLetter", kBehaviourMagic, ' ', "9ab", true, 9},
                    HeaderCase{"NoDigits", kBehaviourMagic, ' ', "abc", true, 0},
                    HeaderCase{"Highest", kBehaviourMagic, ' ', "999", true, 999},
                    HeaderCase{"BlankBeforeDigits", kBehaviourMagic, ' ', " 12", true, 0},
                    HeaderCase{"LastMagicDigitDiffers", "ZelvoraBH000.002", ' ', "046", false, -1},
                    HeaderCase{"OtherCase", "zelvoraBH000.001", ' ', "046", false, -1},
                    HeaderCase{"OtherKind", "ZelvoraEN000.001", ' ', "046", false, -1},
                    HeaderCase{"EndsInsideDigits", kBehaviourMagic, ' ', "04", false, -1},
                    HeaderCase{"EndsInsideMagic", "ZelvoraBH000", ' ', "", false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFileTrailer, OnlyTheMagicIsCompared) {
    const DataFileFormat& format = DataFileFormatOf(DataFileKind::Behaviours);
    // Each call makes its own reader, so every trailer is read from its first byte.
    const auto accepts = [&](const BinaryWriter& w) {
        CBinaryReader r(w.Data());
        return ReadDataFileTrailer(r, format);
    };
    EXPECT_TRUE(accepts(BinaryWriter().Trailer(kBehaviourMagic, "046")));
    // Digits and separator may hold other characters but have to be present: with 04 below, the
    // trailer is one byte short and fails.
    EXPECT_TRUE(accepts(BinaryWriter().Trailer(kBehaviourMagic, "xyz", '\0')));
    EXPECT_FALSE(accepts(BinaryWriter().Trailer("ZelvoraBH000.00X", "046")));
    EXPECT_FALSE(accepts(BinaryWriter().Bytes(kBehaviourMagic).Byte(' ').Bytes("04")));
    EXPECT_FALSE(accepts(BinaryWriter()));

    const DataFileFormat& sound = DataFileFormatOf(DataFileKind::SoundBank);
    BinaryWriter bank;
    // A sound bank's trailer carries no version digits, so nothing may remain after its magic.
    bank.SoundBankTrailer();
    CBinaryReader r(bank.Data());
    EXPECT_TRUE(ReadDataFileTrailer(r, sound));
    EXPECT_EQ(r.Remaining(), 0u);
}

}  // namespace
