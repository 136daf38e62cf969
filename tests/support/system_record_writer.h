#pragma once
// The base record of a system as a level map stores it, with distinct values in every field
// so that a field read from the wrong place shows.
#include <array>
#include <cstdint>
#include <string>

#include "tests/support/binary_writer.h"

namespace testsupport {

constexpr size_t kSystemRecordBytes = 194;
constexpr size_t kSystemRecordNameUnits = 64;

struct SystemRecordFields {
    int32_t uid = 41;
    uint8_t active = 1;
    uint8_t enabled = 1;
    // Written as the raw 64 units of the field: what follows a terminator stays.
    std::u16string name = u"Gate";
    int32_t storedIntA = 7;
    std::array<float, 3> storedVector{0.5f, -1.5f, 2.5f};
    std::array<float, 3> position{10.0f, 20.0f, 30.0f};
    std::array<float, 3> rotation{0.1f, 0.2f, 0.3f};
    std::array<float, 3> scale{2.0f, 3.0f, 4.0f};
    int32_t storedIntB = 8;
    int32_t storedIntC = 9;
};

BinaryWriter SystemRecord(const SystemRecordFields& fields = {});

}  // namespace testsupport
