/*
 * Checks how CCameraShot::Load reads a binary shot record whose layout grew with its version.
 * CameraShotRecord writes a complete record for a version, and the tests read it whole, with
 * another name in front, or cut short. A field that is not in the record or could not be read
 * keeps the value the shot had before. The return value tells a complete read from a cut one, and
 * an unusable name does not count as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "basics/data/binary_reader.h"
#include "engine/camera/camera_shot.h"
#include "tests/support/binary_writer.h"
#include "tests/support/camera_shot_writer.h"

namespace {

using testsupport::BinaryWriter;

using testsupport::CameraShotRecord;

CVector3 V(float x, float y, float z) { return {x, y, z}; }

// Puts the field and version into the message, since one loop runs the same checks for several
// layouts.
void ExpectVector(const CVector3& actual, const CVector3& expected, const char* what, int version) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what << " v" << version;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what << " v" << version;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what << " v" << version;
}

TEST(CameraShotRecord, EachVersionReadsItsOwnFieldsAndLeavesNewerOnes) {
    // The versions sit on both sides of the changes: the target offset comes with 11, the active
    // areas and locks with 12, the velocity with 30.
    for (int version : {10, 11, 12, 29, 30}) {
        const BinaryWriter w = CameraShotRecord(version);
        CBinaryReader file(w.Data());
        CCameraShot shot(3);
        ASSERT_TRUE(shot.Load(file, version)) << version;
        // Nothing left over shows that the reader took exactly the fields of this version; one
        // field too many or too few would also shift those behind it.
        EXPECT_EQ(file.Remaining(), 0u) << version;
        EXPECT_EQ(std::u16string(shot.m_name), u"Intro");
        // The id comes from the constructor, not from the record.
        EXPECT_EQ(shot.m_id, 3);
        EXPECT_FLOAT_EQ(shot.m_trackingDistance, 55.0f);
        ExpectVector(shot.m_position, V(1, 2, 3), "position", version);
        ExpectVector(shot.m_rotation, V(0.1f, 0.2f, 0.3f), "rotation", version);
        EXPECT_FLOAT_EQ(shot.m_fieldOfView, 0.9f);
        EXPECT_EQ(shot.m_movementStyle, 2);
        EXPECT_EQ(shot.m_trackingStyle, 1);
        EXPECT_FLOAT_EQ(shot.m_distanceThreshold, 4.5f);
        ExpectVector(shot.m_rotationThreshold, V(0.01f, 0.02f, 0.03f), "threshold", version);
        ExpectVector(shot.m_targetOffset, version >= 11 ? V(7, 8, 9) : V(0, 0, 0), "offset", version);
        ExpectVector(shot.m_areaA, V(-1, -2, -3), "area A", version);
        ExpectVector(shot.m_areaB, V(-4, -5, -6), "area B", version);
        EXPECT_EQ(shot.m_transitionType, 1);
        EXPECT_EQ(shot.m_keptValue, 77);
        EXPECT_FLOAT_EQ(shot.m_speed, 2.5f);
        ExpectVector(shot.m_velocity, version >= 30 ? V(10, 11, 12) : V(0, 0, 0), "velocity", version);
        EXPECT_EQ(shot.m_startingShot, 1);
        EXPECT_EQ(shot.m_trackingEntity, 42);
        EXPECT_EQ(shot.m_followSpline, 17);
        EXPECT_EQ(shot.m_cameraActiveArea, version >= 12 ? 5 : -1) << version;
        EXPECT_EQ(shot.m_targetActiveArea, version >= 12 ? 6 : -1) << version;
        EXPECT_EQ(shot.m_lockX, version >= 12 ? 1 : 0) << version;
        EXPECT_EQ(shot.m_lockY, 0) << version;
        EXPECT_EQ(shot.m_lockZ, version >= 12 ? 1 : 0) << version;
    }
}

TEST(CameraShotRecord, ANameOutsideOneToSixtyThreeUnitsReadsNothingAndKeepsTheOldName) {
    const std::u16string longest(63, u'n');
    const struct {
        int32_t count;
        std::u16string expected;
    } cases[] = {{63, longest}, {1, u"Q"}, {0, u"Old"}, {64, u"Old"}, {-1, u"Old"}};
    // An empty name is written as its 4-byte count alone, so skipping 4 bytes leaves the record
    // from the first field after the name.
    const BinaryWriter afterName = [] {
        // The record of version 12 without its name.
        const BinaryWriter whole = CameraShotRecord(12, u"");
        BinaryWriter rest;
        rest.Bytes(std::span(whole.Data()).subspan(4));
        return rest;
    }();
    for (const auto& c : cases) {
        BinaryWriter w;
        w.Int32(c.count);
        // Units follow only a count the reader takes; otherwise the fields come next.
        if (c.count >= 1 && c.count <= 63) w.Units(c.expected);
        w.Bytes(afterName.Data());
        CCameraShot shot(1);
        // Four units, so that the terminator is copied too.
        std::copy_n(u"Old", 4, shot.m_name);
        CBinaryReader file(w.Data());
        EXPECT_TRUE(shot.Load(file, 12)) << c.count;
        EXPECT_EQ(std::u16string(shot.m_name), c.expected) << c.count;
        // The right distance shows that the reader went on directly behind a refused count and did
        // not skip 64 units, for example.
        EXPECT_FLOAT_EQ(shot.m_trackingDistance, 55.0f) << c.count;
        EXPECT_EQ(shot.m_followSpline, 17) << c.count;
    }
}

TEST(CameraShotRecord, ACutRecordKeepsWhatWasReadAndSaysSo) {
    const BinaryWriter whole = CameraShotRecord(30);
    // Two bytes end inside the name's count. At 20, the count and the five units of the name take
    // 4 + 10 = 14 bytes, which leaves room for the 4-byte distance. The last cut takes a single
    // byte off the end.
    const size_t cuts[] = {2, 20, whole.Size() - 1};
    for (size_t cut : cuts) {
        CBinaryReader file(std::span(whole.Data()).first(cut));
        CCameraShot shot(9);
        EXPECT_FALSE(shot.Load(file, 30)) << cut;
        EXPECT_FLOAT_EQ(shot.m_trackingDistance, cut >= 20 ? 55.0f : 100.0f) << cut;
        // The full record sets this lock to 1, so even one missing byte leaves the field at its
        // default.
        EXPECT_EQ(shot.m_lockZ, 0) << cut;
        EXPECT_EQ(shot.m_followSpline, cut == whole.Size() - 1 ? 17 : -1) << cut;
    }
}

}  // namespace
