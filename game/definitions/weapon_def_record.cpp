/*
 * Reads a weapon definition from any supported layout and writes the newest one. Fields are found
 * by position alone, so Save must keep the order in which Load, LoadAmmunition and LoadLook read
 * them. Load takes the version from its caller, and each difference between layouts is a version
 * test at the place of the field.
 */
#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/definitions/weapon_def.h"

namespace {

constexpr int32_t kClipModeVersion = 23;  // before it, one byte and a discarded word
constexpr int32_t kLongestDiscardedNameVersion = 5;
constexpr size_t kDiscardedNameBytes = 64;
constexpr int32_t kStreamVersion = 9;  // before it, 24 discarded bytes and no stream
constexpr size_t kDiscardedBlockBytes = 24;
constexpr int32_t kStoredFlagVersion = 4;

// The double's bytes pass through unconverted, in the machine's own byte order.
void ReadDouble(CBinaryReader& file, double& value) { file.ReadBytes(&value, sizeof value); }
void WriteDouble(CBinaryWriter& file, double value) { file.WriteBytes(&value, sizeof value); }

}  // namespace

bool WeaponDef::Load(CBinaryReader& file, int32_t version) {
    CSystem::Load(file);
    file.ReadCountedString(m_definitionName, StringCountRule::Refuse);
    LoadAmmunition(file, version);
    LoadLook(file, version);
    // The reads are not checked one by one; after a short record some fields may already have been
    // replaced.
    return !file.IsShort();
}

void WeaponDef::LoadAmmunition(CBinaryReader& file, int32_t version) {
    if (version >= kClipModeVersion) {
        file.ReadInt32(m_clipMode);
        file.ReadByte(m_unlimitedAmmo);
    } else {
        uint8_t clips = 0;
        file.ReadByte(clips);
        // The old byte only told clips from none: 1 and 2 both become 1, ManualReload.
        m_clipMode = clips ? 1 : 0;
        file.Skip(4);
        // This layout gives no value for the flag, whose default of 1 would otherwise stand.
        m_unlimitedAmmo = 0;
    }
    file.ReadInt32(m_maxAmmo);
    file.ReadInt32(m_clipAmmo);
    file.ReadFloat(m_fireRange);
    file.ReadFloat(m_bulletSpeed);
    file.ReadFloat(m_projectileDamage);
    file.ReadInt32(m_maxActiveBullets);
    file.ReadInt32(m_bulletsPerPress);
    ReadDouble(file, m_chamberTime);
    ReadDouble(file, m_reloadTime);
    file.ReadVector3(m_positionOffset);
    file.ReadInt32(m_bulletId);
    // Looked up here because the id has just changed: ResolveReferences would keep a template that
    // is not null.
    FindBulletTemplate();
}

// A version 5 record has 64 bytes skipped after the mount rotation and 24 after the muzzle
// particle id, then gives the stored flag and integer but no stream. A version 9 record skips
// nothing and gives both.
void WeaponDef::LoadLook(CBinaryReader& file, int32_t version) {
    file.ReadInt32(m_placement);
    file.ReadInt32s(m_controlBlock, kControlBlockWords);
    file.ReadInt32(m_templateId);
    file.ReadVector3(m_mountRotationOffset);
    if (version <= kLongestDiscardedNameVersion) file.Skip(kDiscardedNameBytes);
    file.ReadVector3(m_storedScale);
    file.ReadInt32(m_fireSoundId);
    file.ReadInt32(m_reloadSoundId);
    file.ReadInt32(m_muzzleParticleId);
    if (version < kStreamVersion) file.Skip(kDiscardedBlockBytes);
    if (version >= kStoredFlagVersion) {
        file.ReadByte(m_storedFlag);
        file.ReadInt32(m_storedInt);
    } else {
        m_storedFlag = 0;
        m_storedInt = 0;
    }
    // Reset ahead of the test, so that an older record does not keep the stream of a definition
    // loaded before it.
    m_streamParticleId = -1;
    if (version >= kStreamVersion) {
        file.ReadInt32(m_streamParticleId);
        file.ReadFloat(m_minimumStreamTime);
        file.ReadFloat(m_maximumStreamTime);
    }
}

bool WeaponDef::Save(CBinaryWriter& file) const {
    CSystem::Save(file);
    file.WriteCountedName(m_definitionName);
    file.WriteInt32(m_clipMode);
    file.WriteByte(m_unlimitedAmmo);
    file.WriteInt32(m_maxAmmo);
    file.WriteInt32(m_clipAmmo);
    file.WriteFloat(m_fireRange);
    file.WriteFloat(m_bulletSpeed);
    file.WriteFloat(m_projectileDamage);
    file.WriteInt32(m_maxActiveBullets);
    file.WriteInt32(m_bulletsPerPress);
    WriteDouble(file, m_chamberTime);
    WriteDouble(file, m_reloadTime);
    file.WriteVector3(m_positionOffset);
    file.WriteInt32(m_bulletId);
    file.WriteInt32(m_placement);
    // Written without a count, so kControlBlockWords is part of the layout: another value would
    // shift every field after it.
    for (int32_t word : m_controlBlock) file.WriteInt32(word);
    file.WriteInt32(m_templateId);
    file.WriteVector3(m_mountRotationOffset);
    file.WriteVector3(m_storedScale);
    file.WriteInt32(m_fireSoundId);
    file.WriteInt32(m_reloadSoundId);
    file.WriteInt32(m_muzzleParticleId);
    file.WriteByte(m_storedFlag);
    file.WriteInt32(m_storedInt);
    file.WriteInt32(m_streamParticleId);
    file.WriteFloat(m_minimumStreamTime);
    file.WriteFloat(m_maximumStreamTime);
    return true;
}
