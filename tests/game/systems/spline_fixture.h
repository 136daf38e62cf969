/*
 * Builds splines for the follower tests by writing a record and loading it, so they pass through
 * the real Load instead of being filled by hand.
 */
#pragma once
// Splines read from records that the test-side writer makes, as a level map gives them.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "basics/data/binary_reader.h"
#include "game/systems/spline.h"
#include "tests/support/spline_record_writer.h"

namespace splinetest {

using Points = std::vector<std::array<float, 3>>;

inline std::unique_ptr<Spline> LoadSpline(const testsupport::SplineRecordFields& fields) {
    auto spline = std::make_unique<Spline>();
    // Kept in a local that outlives the reader, which works on its bytes.
    const testsupport::BinaryWriter record = testsupport::SplineRecord(fields);
    CBinaryReader in(record.Data());
    EXPECT_TRUE(spline->Load(in));
    return spline;
}

inline std::unique_ptr<Spline> SplineThrough(Points points, int32_t mode) {
    testsupport::SplineRecordFields fields;
    // One length for each point, all zero. This has to come before the move below, which leaves
    // points with no dependable size.
    fields.segmentLengths.assign(points.size(), 0.0f);
    fields.points = std::move(points);
    fields.mode = mode;
    return LoadSpline(fields);
}

constexpr int32_t kStraight = kSplineStraight;
constexpr int32_t kCurved = 0;

inline void ExpectNear(const CVector3& actual, float x, float y, float z, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

}  // namespace splinetest
