/*
 * Checks that a line writes nothing to its record, reads nothing from one, and still publishes its
 * drawing properties by index.
 */
#include "game/systems/line.h"

#include <gtest/gtest.h>

#include <string>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "tests/support/spline_record_writer.h"

namespace {

TEST(Line, ItsRecordIsEmptyBothWaysAndBothReportSuccess) {
    Line line;
    CBinaryWriter out;
    EXPECT_TRUE(line.Save(out));
    EXPECT_TRUE(out.Data().empty());

    // A spline's record where the line's would be is left for whatever follows it.
    const testsupport::BinaryWriter record = testsupport::SplineRecord();
    // The reader holds a whole spline record, so a Load that took even one byte would move
    // Position off 0 and shift whatever is read after it.
    CBinaryReader in(record.Data());
    EXPECT_TRUE(line.Load(in));
    EXPECT_EQ(in.Position(), 0u);
    EXPECT_EQ(line.GetPointCount(), 0);
    EXPECT_NE(line.GetUID(), 52);

    CBinaryReader nothing;
    EXPECT_TRUE(line.Load(nothing));
}

TEST(Line, PublishesTheSplinesDrawingProperties) {
    const Line line;
    EXPECT_EQ(line.FindProperty(u"Render In-Game"), 0);
    EXPECT_EQ(line.FindProperty(u"Line Width"), 1);
    EXPECT_EQ(std::u16string(line.GetName()), u"");
}

}  // namespace
