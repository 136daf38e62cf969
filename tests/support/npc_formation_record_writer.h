#pragma once
// A formation system's record as a level map stores it: the slots, the kept values, the
// active area and the lead's movement in the layout of the map version.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/entity_record_writer.h"
#include "tests/support/npc_record_writer.h"

namespace testsupport {

struct FormationSlotFields {
    int32_t order = 0;
    uint8_t free = 1;
    Floats3 position{0, 0, 0};
    Floats3 rotation{0, 0, 0};
};

struct FormationRecordFields {
    int32_t uid = 300;
    std::u16string name = u"Vee";
    std::vector<FormationSlotFields> slots{{7, 1, {1, 2, 3}, {0.1f, 0.2f, 0.3f}}, {8, 0, {-4, 5, -6}, {0, 0, 1}}};
    // Written in place of the slots' number, for damaged records.
    std::optional<int32_t> slotCount;
    int32_t areaAction = 4;
    MovementRecordFields leadMovement;
};

BinaryWriter FormationRecord(int32_t mapVersion, const FormationRecordFields& fields = {});

}  // namespace testsupport
