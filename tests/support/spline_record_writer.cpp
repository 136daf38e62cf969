/*
 * Writes one spline record field by field into a new writer, and makes point lists to fill such
 * records with. A stored count can differ from the data that follows it, because the override
 * replaces just the number.
 */
#include "tests/support/spline_record_writer.h"

namespace testsupport {

BinaryWriter SplineRecord(const SplineRecordFields& fields) {
    BinaryWriter w;
    w.Int32(fields.uid);
    w.Int32(fields.nameLength.value_or(static_cast<int32_t>(fields.name.size()))).Units(fields.name);
    w.Int32(fields.pointCount.value_or(static_cast<int32_t>(fields.points.size())));
    for (const auto& p : fields.points) w.Vector3(p[0], p[1], p[2]);
    // The lengths have no count of their own; the default record pairs three points with three
    // lengths.
    for (float length : fields.segmentLengths) w.Float(length);
    w.Int32(fields.mode).Byte(fields.renderInGame).Float(fields.lineWidth);
    for (float channel : fields.colour) w.Float(channel);
    return w;
}

std::vector<std::array<float, 3>> ZigzagPoints(int32_t count) {
    std::vector<std::array<float, 3>> points;
    // Point 3 is (12, 0, 3); neighbours differ by 4 in x and 3 in z, so each segment is 5 long.
    for (int32_t i = 0; i < count; ++i) points.push_back({4.0f * i, 0.0f, (i % 2) ? 3.0f : 0.0f});
    return points;
}

}  // namespace testsupport
