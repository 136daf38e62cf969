#pragma once
// Trigger and checkpoint records as level maps of a version store them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct TriggerRecordFields {
    int32_t uid = 88;
    std::u16string name = u"Gate";
    int32_t shape = 0;
    int32_t activator = 0;
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 3> size{10, 10, 10};
    float radius = 10;
    uint8_t onceOnly = 0;
    std::vector<int32_t> enableTargets{5};
    std::vector<int32_t> disableTargets{6, 7};
    // Counts written in place of the lists' sizes, for damaged records.
    int32_t enableCount = -1, disableCount = -1;
    int32_t action = 0;
    int32_t popUp = 40, upgrade = 41;
    uint8_t enabled = 1;
    int32_t parentUID = 9, parentTag = 2, spare = 3;
};

// A trigger's record; older maps store as many disable targets as the enable count says, which
// the fields' lists must already hold.
BinaryWriter TriggerRecord(int32_t mapVersion, const TriggerRecordFields& fields = {});
BinaryWriter CheckpointRecord(int32_t mapVersion, const TriggerRecordFields& fields = {});

}  // namespace testsupport
