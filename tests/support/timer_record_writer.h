#pragma once
// A timer system's record as level maps of a version store it.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct TimerRecordFields {
    int32_t uid = 77;
    std::u16string name = u"Countdown";
    int32_t nameCount = -1;  // the name's length unless set
    float time = 3.0f;
    uint8_t increment = 0;
    std::vector<int32_t> enableTargets{5, 6};
    std::vector<int32_t> disableTargets{9};
    // Counts written in place of the lists' sizes, for damaged records.
    int32_t enableCount = -1, disableCount = -1;
    int32_t action = 3;
    int32_t resetMode = 2;
    int32_t popUp = 40;
    int32_t upgrade = 41;
    uint8_t loop = 1;
    uint8_t enabled = 1;
};

BinaryWriter TimerRecord(int32_t mapVersion, const TimerRecordFields& fields = {});

}  // namespace testsupport
