#pragma once
// The shield record of the game definitions, in the layout of a file version, with distinct
// values in every field so that a field read from the wrong place shows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct ShieldRecordFields {
    int32_t uid = 301;
    std::u16string name = u"Bubble";
    // Written in place of the name's own length, to store a damaged record.
    std::optional<int32_t> nameCount;
    float initialActiveTime = 1.5f;
    uint8_t restoreWithOwner = 0;
    uint8_t spareFlag = 9;
    uint8_t alwaysOn = 0;  // version 20 on, as everything below but the strength
    float activeTimeLeft = 0.75f;
    float pressDuration = 3;  // version 26 on
    float coolDownTime = 1;   // version 26 on
    float power = 80;
    float drainTime = 10;
    float timeBeforeRefill = 2;
    float refillTime = 4;
    uint8_t canRepair = 1;
    int32_t spareRepairWord = 17;
    float timeBeforeRepair = 0.5f;
    float repairTime = 6;
    float spareRepairValue = 0.25f;
    int32_t spareWord = 18;
    int32_t modelTemplate = 4;
    std::array<float, 3> scale{2, 3, 4};
    std::array<float, 3> rotationOffset{0.1f, 0.2f, 0.3f};
    std::array<int32_t, 3> cueIds{11, 12, 13};       // on, hit (version 21 on), repair
    std::array<int32_t, 3> particleIds{21, 22, 23};  // alike
    float leakMinimum = 5;
    float leakMaximum = 15;
    float strength = 70;  // version 28 on
};

BinaryWriter ShieldRecord(int32_t version, const ShieldRecordFields& fields = {});

}  // namespace testsupport
