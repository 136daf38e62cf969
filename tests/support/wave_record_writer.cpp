/*
 * Serialises one wave record in stored order, writing the given counts as they stand, even when
 * they disagree with the name or members that follow.
 */
#include "tests/support/wave_record_writer.h"

namespace testsupport {

BinaryWriter WaveRecord(int32_t mapVersion, const WaveRecordFields& f) {
    BinaryWriter out;
    out.Int32(f.nameCount.value_or(static_cast<int32_t>(f.name.size()))).Units(f.name);
    out.Int32(f.memberCount.value_or(static_cast<int32_t>(f.members.size())));
    for (int32_t uid : f.members) out.Int32(uid);
    if (mapVersion >= 27) out.Int32(f.waveEntityUID);
    out.Int32(f.upgradeId);
    if (mapVersion >= 32) out.Int32(f.popUpId);
    return out;
}

}  // namespace testsupport
