/*
 * Checks the binary record of a spline in both directions. SplineRecord writes the bytes for a set
 * of fields, Spline::Load reads them, and OpenSpline copies the stored members back into the same
 * field struct for comparison; Save is compared byte for byte instead. The default fields describe
 * a complete sample record, so a test changes only what it is about. Odd lengths and counts must
 * not shift the fields that follow, and a record that ends early makes Load return false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/systems/spline.h"
#include "platform/os/debugger_output.h"
#include "tests/game/systems/spline_fixture.h"
#include "tests/support/spline_record_writer.h"

namespace {

using splinetest::ExpectNear;
using testsupport::SplineRecord;
using testsupport::SplineRecordFields;

// A spline whose stored fields the test can see and set.
class OpenSpline : public Spline {
public:
    // The lists are cleared first because a new SplineRecordFields already holds the sample
    // points. The name is read up to its terminator, so this is not for a spline whose name
    // FillName has filled.
    SplineRecordFields Fields() const {
        SplineRecordFields f;
        f.uid = m_uid;
        f.name = m_name;
        f.points.clear();
        f.segmentLengths.clear();
        for (int32_t i = 0; i < m_pointCount; ++i) {
            f.points.push_back({m_points[i].x, m_points[i].y, m_points[i].z});
            f.segmentLengths.push_back(m_segmentLengths[i]);
        }
        f.mode = m_mode;
        f.renderInGame = m_renderInGame;
        f.lineWidth = m_lineWidth;
        f.colour = {m_colour[0], m_colour[1], m_colour[2], m_colour[3]};
        return f;
    }
    void FillName(char16_t unit) { std::fill(std::begin(m_name), std::end(m_name), unit); }
};

// Leaves out nameLength and pointCount, which tests set to store a length or count that differs
// from the data, so such fields can serve as the expectation too.
void ExpectFields(const SplineRecordFields& actual, const SplineRecordFields& expected) {
    EXPECT_EQ(actual.uid, expected.uid);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.points, expected.points);
    EXPECT_EQ(actual.segmentLengths, expected.segmentLengths);
    EXPECT_EQ(actual.mode, expected.mode);
    EXPECT_EQ(actual.renderInGame, expected.renderInGame);
    EXPECT_EQ(actual.lineWidth, expected.lineWidth);
    EXPECT_EQ(actual.colour, expected.colour);
}

bool Load(OpenSpline& spline, const testsupport::BinaryWriter& record) {
    CBinaryReader in(record.Data());
    const bool loaded = spline.Load(in);
    EXPECT_EQ(in.Remaining(), 0u) << "the whole record is read";
    return loaded;
}

class SplineRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::SetDebuggerOutputSink([this](std::string_view text) { log += text; });
    }
    // The sink captures this fixture, so it is taken out before the fixture is destroyed.
    void TearDown() override { os::SetDebuggerOutputSink({}); }

    std::string log;
};

TEST_F(SplineRecordTest, LoadReadsEveryFieldAndActivatesTheSpline) {
    OpenSpline spline;
    // Deactivated first, so that IsActive below shows the work of Load.
    spline.Deactivate();
    EXPECT_TRUE(Load(spline, SplineRecord()));
    ExpectFields(spline.Fields(), SplineRecordFields{});
    EXPECT_TRUE(spline.IsActive());
    EXPECT_EQ(log, "");
}

TEST_F(SplineRecordTest, SaveWritesBackTheRecordItLoadedByteForByte) {
    SplineRecordFields fields;
    fields.name = std::u16string(63, u'n');
    fields.points = testsupport::ZigzagPoints(64);
    fields.segmentLengths.assign(64, 3.5f);
    fields.mode = 0;
    for (const SplineRecordFields& f : {SplineRecordFields{}, fields}) {
        OpenSpline spline;
        ASSERT_TRUE(Load(spline, SplineRecord(f)));
        CBinaryWriter out;
        EXPECT_TRUE(spline.Save(out));
        EXPECT_EQ(out.Data(), SplineRecord(f).Data());
    }
}

TEST_F(SplineRecordTest, OnlyANameOfOneToSixtyThreeUnitsIsReadAndTheRestStaysInStep) {
    struct Case {
        int32_t storedLength;
        std::u16string units;  // what follows the length
        std::u16string name;   // what the spline then holds
    };
    const Case cases[] = {
        {0, u"", u""},  {1, u"R", u"R"}, {63, std::u16string(63, u'x'), std::u16string(63, u'x')},
        {64, u"", u""}, {-5, u"", u""},
    };
    for (const Case& c : cases) {
        SplineRecordFields fields;
        // For 0, 64 and -5 no units follow the length. Had Load skipped 64 units anyway, it would
        // have eaten into the points and the fields below would differ.
        fields.nameLength = c.storedLength;
        fields.name = c.units;
        OpenSpline spline;
        EXPECT_TRUE(Load(spline, SplineRecord(fields))) << c.storedLength;
        SplineRecordFields expected;
        expected.name = c.name;
        ExpectFields(spline.Fields(), expected);
    }
}

TEST_F(SplineRecordTest, SaveWritesANameThatFillsItsFieldAsNoName) {
    OpenSpline spline;
    spline.FillName(u'z');
    CBinaryWriter out;
    spline.Save(out);
    // Apart from the uid, these are the values of a newly made spline, with the name stored as
    // length 0.
    SplineRecordFields expected;
    expected.uid = spline.GetUID();
    expected.name.clear();
    expected.points.clear();
    expected.segmentLengths.clear();
    expected.mode = 0;
    expected.renderInGame = 0;
    expected.lineWidth = 1.0f;
    expected.colour = {1, 1, 1, 1};
    EXPECT_EQ(out.Data(), SplineRecord(expected).Data());
}

TEST_F(SplineRecordTest, StoredPointsPastSixtyFourArePassedOverAndTheFieldsAfterThemRead) {
    SplineRecordFields fields;
    fields.points = testsupport::ZigzagPoints(70);
    fields.segmentLengths.assign(70, 1.0f);
    // Markers on both sides of the limit: entry 63 is the last kept and 64 the first dropped. The
    // six surplus points must be passed over before the lengths are read, or these values would
    // land elsewhere.
    fields.segmentLengths[63] = 63.0f;
    fields.segmentLengths[64] = 64.0f;
    OpenSpline spline;
    EXPECT_TRUE(Load(spline, SplineRecord(fields)));
    SplineRecordFields expected = fields;
    expected.points.resize(64);
    expected.segmentLengths.resize(64);
    ExpectFields(spline.Fields(), expected);
    EXPECT_EQ(log, "Error: Spline: only the first 64 points are kept.\n");
}

TEST_F(SplineRecordTest, ANegativePointCountReadsNoPoints) {
    SplineRecordFields fields;
    fields.points.clear();
    fields.segmentLengths.clear();
    fields.pointCount = -2;
    OpenSpline spline;
    EXPECT_TRUE(Load(spline, SplineRecord(fields)));
    ExpectFields(spline.Fields(), fields);
}

TEST_F(SplineRecordTest, ARecordCutShortIsReportedAndKeepsWhatWasReadBeforeTheCut) {
    const std::vector<uint8_t> whole = SplineRecord().Data();
    // The cut falls inside the colour.
    const size_t colourStart = 4 + 4 + 5 * 2 + 4 + 3 * 12 + 3 * 4 + 4 + 1 + 4;
    // The sizes before the colour add up to 79 bytes, and the cut keeps 85: all four bytes of the
    // first channel and two of the second. So 0.25 is read and the other channels keep their
    // starting 1.0.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + colourStart + 6);
    OpenSpline spline;
    CBinaryReader in(cut);
    EXPECT_FALSE(spline.Load(in));
    SplineRecordFields expected;
    expected.colour = {0.25f, 1.0f, 1.0f, 1.0f};
    ExpectFields(spline.Fields(), expected);
}

TEST_F(SplineRecordTest, APointCountLargerThanTheBytesLeftReadsOnlyWhatTheyHold) {
    SplineRecordFields fields;
    fields.pointCount = 1000000;
    const testsupport::BinaryWriter record = SplineRecord(fields);
    OpenSpline spline;
    CBinaryReader in(record.Data());
    EXPECT_FALSE(spline.Load(in));
    // A count this large takes the reader past the three real points into the bytes of later
    // fields, so the test bounds the count and does not compare values.
    EXPECT_LE(spline.GetPointCount(), kSplinePoints);
    EXPECT_EQ(in.Remaining(), 0u);
}

}  // namespace
