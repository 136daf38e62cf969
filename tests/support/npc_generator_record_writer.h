#pragma once
// A generator system's record as a level map of a version stores it, in the layout of a
// record version.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/entity_record_writer.h"

namespace testsupport {

struct SpawnPointFields {
    Floats3 position{0, 0, 0};
    Floats3 rotation{0, 0, 0};
    uint8_t spareFirst = 0;  // the first of the twelve spare bytes; the rest are its successors
    Floats3 spareVector{0, 0, 0};
};

struct GeneratorRecordFields {
    int32_t recordVersion = 3;
    std::u16string name = u"Hive";
    std::vector<SpawnPointFields> points{{{1, 2, 3}, {0.5f, 0, 0}, 40, {7, 8, 9}},
                                         {{-1, -2, -3}, {0, 0.5f, 0}, 60, {4, 5, 6}}};
    // Written in place of the points' number, for damaged records.
    std::optional<int32_t> pointCount;
    int32_t minAtOnce = 2;
    int32_t maxAtOnce = 4;
    double minSpawnTime = 0.25;
    double maxSpawnTime = 1.75;
    int32_t maxActive = 6;
    int32_t maxCanGenerate = 12;
    int32_t templateUID = 900;
    int32_t coordType = 1;
    uint8_t enabled = 1;
};

// The record version is stored from map version 48 on; older maps hold version 1 records.
BinaryWriter GeneratorRecord(int32_t mapVersion, const GeneratorRecordFields& fields = {});

}  // namespace testsupport
