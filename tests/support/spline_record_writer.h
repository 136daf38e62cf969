#pragma once
// The record of a spline system as a level map stores it, with distinct values in every field
// so that a field read from the wrong place shows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct SplineRecordFields {
    int32_t uid = 52;
    std::u16string name = u"Ridge";
    // The stored count of name units when it is not the name's length; the name's units are
    // written all the same.
    std::optional<int32_t> nameLength;
    std::vector<std::array<float, 3>> points{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}};
    std::vector<float> segmentLengths{10.0f, 10.5f, 7.25f};
    // The stored point count when it is not the number of points.
    std::optional<int32_t> pointCount;
    int32_t mode = 1;
    uint8_t renderInGame = 1;
    float lineWidth = 2.5f;
    std::array<float, 4> colour{0.25f, 0.5f, 0.75f, 0.125f};
};

BinaryWriter SplineRecord(const SplineRecordFields& fields = {});

// Points 0 to count - 1 along a zigzag in the x-z plane, 4 units apart in x.
std::vector<std::array<float, 3>> ZigzagPoints(int32_t count);

}  // namespace testsupport
