/*
 * Reads and writes the record of a shield definition, whose fields have no marks and are known
 * only by their order. Load uses the version to step over fields that older records lack, and
 * these keep the values they had. Save takes no version and writes the fullest layout, so its
 * output must be read back as version 28 or later. A field added to one side needs its place on
 * the other, behind a new version limit.
 */
#include <algorithm>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/kinds/shield.h"

namespace {

// The versions from which the record holds the power, repair and effect fields; the press and
// cool-down times; the hit effect; the strength.
constexpr int32_t kPowerVersion = 20;
constexpr int32_t kHitEffectVersion = 21;
constexpr int32_t kPressVersion = 26;
constexpr int32_t kStrengthVersion = 28;

// Stops at kShieldNameUnits, so a name with no zero among its first 23 units counts as 23 and is
// cut there.
int32_t NameLength(const char16_t* name) {
    int32_t length = 0;
    while (length < kShieldNameUnits && name[length]) ++length;
    return length;
}

}  // namespace

// A version 26 record, for example, has the power, press and hit fields but no strength, so a
// newly made shield keeps its 100.
bool Shield::Load(CBinaryReader& file, int32_t version) {
    int32_t uid = -1;
    file.ReadInt32(uid);
    SetUID(uid);
    // A length outside the field is logged and no name is read; the record goes on after it.
    file.ReadCountedString(m_name, kGameObjectNameUnits, 0, kShieldNameUnits, "Shield::Load - Invalid Length");
    file.ReadFloat(m_initialActiveTime);
    file.ReadByte(m_restoreWithOwner);
    file.ReadByte(m_spareFlag);
    if (version >= kPowerVersion) {
        LoadPowerAndRepair(file, version);
        LoadLooks(file, version);
    }
    if (version >= kStrengthVersion) file.ReadFloat(m_strength);
    return !file.IsShort();
}

void Shield::LoadPowerAndRepair(CBinaryReader& file, int32_t version) {
    file.ReadByte(m_alwaysOn);
    file.ReadFloat(m_activeTimeLeft);
    // A version 20 record goes straight from the active time to the power. Reading the two press
    // fields there would swallow the power and the drain time and shift what follows.
    if (version >= kPressVersion) {
        file.ReadFloat(m_pressDuration);
        file.ReadFloat(m_coolDownTime);
    }
    file.ReadFloat(m_power);
    file.ReadFloat(m_drainTime);
    file.ReadFloat(m_timeBeforeRefill);
    file.ReadFloat(m_refillTime);
    file.ReadByte(m_canRepair);
    file.ReadInt32(m_spareRepairWord);
    file.ReadFloat(m_timeBeforeRepair);
    file.ReadFloat(m_repairTime);
    file.ReadFloat(m_spareRepairValue);
    file.ReadInt32(m_spareWord);
}

void Shield::LoadLooks(CBinaryReader& file, int32_t version) {
    file.ReadInt32(m_modelTemplate);
    file.ReadVector3(m_modelScale);
    file.ReadVector3(m_modelRotationOffset);
    const bool withHit = version >= kHitEffectVersion;
    // The cue ids come first, then the particle ids. Before version 21 each group holds two ids
    // instead of three, and the hit id stays as it was, -1 in a new shield.
    for (int32_t* ids : {m_cueIds, m_particleIds}) {
        file.ReadInt32(ids[Index(ShieldEffect::On)]);
        if (withHit) file.ReadInt32(ids[Index(ShieldEffect::Hit)]);
        file.ReadInt32(ids[Index(ShieldEffect::Repair)]);
    }
    file.ReadFloat(m_leakMinimum);
    file.ReadFloat(m_leakMaximum);
}

bool Shield::Save(CBinaryWriter& file) const {
    file.WriteInt32(GetUID());
    // No longer than the reader takes back.
    const int32_t length = NameLength(m_name);
    file.WriteInt32(length);
    file.WriteFixedName(m_name, static_cast<size_t>(length));
    file.WriteFloat(m_initialActiveTime);
    file.WriteByte(m_restoreWithOwner);
    file.WriteByte(m_spareFlag);
    file.WriteByte(m_alwaysOn);
    for (float value :
         {m_activeTimeLeft, m_pressDuration, m_coolDownTime, m_power, m_drainTime, m_timeBeforeRefill, m_refillTime})
        file.WriteFloat(value);
    file.WriteByte(m_canRepair);
    file.WriteInt32(m_spareRepairWord);
    file.WriteFloat(m_timeBeforeRepair);
    file.WriteFloat(m_repairTime);
    file.WriteFloat(m_spareRepairValue);
    file.WriteInt32(m_spareWord);
    file.WriteInt32(m_modelTemplate);
    file.WriteVector3(m_modelScale);
    file.WriteVector3(m_modelRotationOffset);
    // Writes each group in the order of ShieldEffect (on, hit, repair), which is the order
    // LoadLooks reads.
    for (const int32_t* ids : {m_cueIds, m_particleIds})
        std::for_each(ids, ids + kShieldEffects, [&file](int32_t id) { file.WriteInt32(id); });
    file.WriteFloat(m_leakMinimum);
    file.WriteFloat(m_leakMaximum);
    file.WriteFloat(m_strength);
    return true;
}
