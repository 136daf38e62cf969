/*
 * Builds one formation record in a fresh writer and returns it. The lead's movement is produced by
 * MovementRecord as a separate buffer and appended last.
 */
#include "tests/support/npc_formation_record_writer.h"

namespace testsupport {

namespace {

// At map version 45 the lead's movement holds state 0 alone; at 46 it holds all four.
constexpr int32_t kFormationStatesVersion = 46;

}  // namespace

BinaryWriter FormationRecord(int32_t mapVersion, const FormationRecordFields& f) {
    BinaryWriter out;
    out.Int32(f.uid).CountedString(f.name);
    out.Int32(f.slotCount.value_or(static_cast<int32_t>(f.slots.size())));
    for (const FormationSlotFields& slot : f.slots) {
        out.Int32(slot.order).Byte(slot.free);
        out.Vector3(slot.position[0], slot.position[1], slot.position[2]);
        out.Vector3(slot.rotation[0], slot.rotation[1], slot.rotation[2]);
    }
    // These are literals, so a test can vary only the area action among them.
    out.Vector3(11, 12, 13).Int32(21).Int32(22).Int32(23).Int32(24);
    out.Vector3(-50, -40, -30).Vector3(50, 40, 30);
    out.Int32(1).Int32(2).Int32(f.areaAction).Int32(-1);
    const BinaryWriter movement = MovementRecord(mapVersion, kFormationStatesVersion, f.leadMovement);
    out.Bytes(movement.Data());
    return out;
}

}  // namespace testsupport
