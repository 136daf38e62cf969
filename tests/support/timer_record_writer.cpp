/*
 * Writes a timer record whose tail depends on the map version. The target lists are written whole,
 * whatever counts are stored before them.
 */
#include "tests/support/timer_record_writer.h"

namespace testsupport {

namespace {

// A negative value means the real size: -1 with two targets stores 2, while 0 stores 0 though both
// still follow.
int32_t CountOf(int32_t given, size_t size) { return given >= 0 ? given : static_cast<int32_t>(size); }

}  // namespace

BinaryWriter TimerRecord(int32_t mapVersion, const TimerRecordFields& f) {
    BinaryWriter out;
    out.Int32(f.uid).Int32(CountOf(f.nameCount, f.name.size())).Units(f.name);
    out.Vector3(1, 2, 3).Float(f.time).Byte(f.increment);
    out.Int32(CountOf(f.enableCount, f.enableTargets.size()));
    for (int32_t uid : f.enableTargets) out.Int32(uid);
    out.Int32(CountOf(f.disableCount, f.disableTargets.size()));
    // Older maps store as many disable targets as the enable count says.
    const std::vector<int32_t>& disabled = f.disableTargets;
    for (int32_t uid : disabled) out.Int32(uid);
    out.Int32(f.action).Int32(f.resetMode);
    // Version 30 stores popUp alone, 40 adds upgrade, and 44 adds loop; enabled closes the record
    // in every version.
    if (mapVersion > 28) out.Int32(f.popUp);
    if (mapVersion > 36) out.Int32(f.upgrade);
    if (mapVersion > 43) out.Byte(f.loop);
    out.Byte(f.enabled);
    return out;
}

}  // namespace testsupport
