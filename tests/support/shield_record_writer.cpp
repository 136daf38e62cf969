#include "tests/support/shield_record_writer.h"

namespace testsupport {

namespace {

constexpr int32_t kPowerVersion = 20;
constexpr int32_t kHitEffectVersion = 21;
constexpr int32_t kPressVersion = 26;
constexpr int32_t kStrengthVersion = 28;

void Ids(BinaryWriter& w, const std::array<int32_t, 3>& ids, int32_t version) {
    w.Int32(ids[0]);
    if (version >= kHitEffectVersion) w.Int32(ids[1]);
    w.Int32(ids[2]);
}

void PowerAndRepair(BinaryWriter& w, int32_t version, const ShieldRecordFields& f) {
    w.Byte(f.alwaysOn).Float(f.activeTimeLeft);
    if (version >= kPressVersion) w.Float(f.pressDuration).Float(f.coolDownTime);
    w.Float(f.power).Float(f.drainTime).Float(f.timeBeforeRefill).Float(f.refillTime);
    w.Byte(f.canRepair).Int32(f.spareRepairWord).Float(f.timeBeforeRepair).Float(f.repairTime);
    w.Float(f.spareRepairValue).Int32(f.spareWord);
}

void Looks(BinaryWriter& w, int32_t version, const ShieldRecordFields& f) {
    w.Int32(f.modelTemplate);
    w.Vector3(f.scale[0], f.scale[1], f.scale[2]);
    w.Vector3(f.rotationOffset[0], f.rotationOffset[1], f.rotationOffset[2]);
    Ids(w, f.cueIds, version);
    Ids(w, f.particleIds, version);
    w.Float(f.leakMinimum).Float(f.leakMaximum);
}

}  // namespace

BinaryWriter ShieldRecord(int32_t version, const ShieldRecordFields& fields) {
    BinaryWriter w;
    w.Int32(fields.uid);
    if (fields.nameCount) {
        w.Int32(*fields.nameCount);
    } else {
        w.CountedString(fields.name);
    }
    w.Float(fields.initialActiveTime).Byte(fields.restoreWithOwner).Byte(fields.spareFlag);
    if (version >= kPowerVersion) {
        PowerAndRepair(w, version, fields);
        Looks(w, version, fields);
    }
    if (version >= kStrengthVersion) w.Float(fields.strength);
    return w;
}

}  // namespace testsupport
