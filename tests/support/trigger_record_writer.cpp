/*
 * Writes trigger and checkpoint records from the same fields, for a given map version. Both end in
 * the parent block that Parent adds for newer maps; the two layouts share their start but differ
 * after the shape.
 */
#include "tests/support/trigger_record_writer.h"

namespace testsupport {

namespace {

// Zero is a real override; only a negative value falls back to the list's size.
int32_t CountOf(int32_t given, size_t size) { return given >= 0 ? given : static_cast<int32_t>(size); }

void Vector(BinaryWriter& out, const std::array<float, 3>& v) { out.Vector3(v[0], v[1], v[2]); }

void Parent(BinaryWriter& out, int32_t mapVersion, const TriggerRecordFields& f) {
    // Version 30 ends without these three integers, and 31 is the first to have them.
    if (mapVersion >= 31) out.Int32(f.parentUID).Int32(f.parentTag).Int32(f.spare);
}

}  // namespace

BinaryWriter TriggerRecord(int32_t mapVersion, const TriggerRecordFields& f) {
    BinaryWriter out;
    out.Int32(f.uid).Int32(static_cast<int32_t>(f.name.size())).Units(f.name);
    out.Int32(f.shape).Int32(f.activator);
    Vector(out, f.position);
    Vector(out, f.size);
    out.Float(f.radius).Byte(f.onceOnly);
    out.Int32(CountOf(f.enableCount, f.enableTargets.size()));
    for (int32_t uid : f.enableTargets) out.Int32(uid);
    out.Int32(CountOf(f.disableCount, f.disableTargets.size()));
    for (int32_t uid : f.disableTargets) out.Int32(uid);
    out.Int32(f.action);
    // Version 29 is the first with popUp and 37 the first with upgrade, so versions 29 and 30 have
    // popUp but no parent block.
    if (mapVersion > 28) out.Int32(f.popUp);
    if (mapVersion > 36) out.Int32(f.upgrade);
    out.Byte(f.enabled);
    Parent(out, mapVersion, f);
    return out;
}

// Leaves out the activator, onceOnly, both target lists, the action, popUp and upgrade, so these
// fields have no effect here.
BinaryWriter CheckpointRecord(int32_t mapVersion, const TriggerRecordFields& f) {
    BinaryWriter out;
    out.Int32(f.uid).Int32(static_cast<int32_t>(f.name.size())).Units(f.name).Int32(f.shape);
    Vector(out, f.position);
    Vector(out, f.size);
    out.Float(f.radius).Byte(f.enabled);
    Parent(out, mapVersion, f);
    return out;
}

}  // namespace testsupport
