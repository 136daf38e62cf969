#pragma once
// A wave record as a level map of a version stores it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct WaveRecordFields {
    std::u16string name = u"First";
    std::optional<int32_t> nameCount;
    std::vector<int32_t> members{11, 12, 13};
    std::optional<int32_t> memberCount;
    int32_t waveEntityUID = 70;
    int32_t upgradeId = 71;
    int32_t popUpId = 72;
};

// The wave entity from map version 27 on, the pop-up from 32 on. A name count written in place
// of the name's length stores that many units all the same.
BinaryWriter WaveRecord(int32_t mapVersion, const WaveRecordFields& fields = {});

}  // namespace testsupport
