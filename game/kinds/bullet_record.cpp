/*
 * Reads, writes and skips the stored record of a bullet across its format versions. Loading takes
 * the entity's part first, then the definition name, then the fields, some of which exist only
 * from a certain version on. Skipping uses a byte count that must agree with what loading reads,
 * so a field added to one has to be added to the other and to saving.
 */
#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/kinds/bullet.h"

namespace {

constexpr int32_t kAreaVersion = 3;
constexpr int32_t kTrailVersion = 7;  // trail particle and turn rate
constexpr int32_t kScaleChangeVersion = 8;
constexpr int32_t kHomingWordVersion = 10;  // versions 7 to 9 store one byte
constexpr int32_t kImpactVersion = 13;

// The bullet's fields after its name.
size_t TailBytes(int32_t version) {
    // The template id, range, speed, damage multiplier and sound cue are in every version. Version
    // 8 gives 20 + 8 + 1 + 19 + 5 = 53 bytes, version 13 gives 20 + 8 + 28 + 4 + 19 + 5 = 84.
    size_t bytes = 5 * 4;
    if (version >= kTrailVersion) bytes += 4 + 4;
    if (version >= kImpactVersion) bytes += 12 + 4 + 12;
    if (version >= kHomingWordVersion) {
        bytes += 4;
    } else if (version >= kTrailVersion) {
        bytes += 1;
    }
    if (version >= kScaleChangeVersion) bytes += 12 + 4 + 3;
    if (version >= kAreaVersion) bytes += 1 + 4;
    return bytes;
}

}  // namespace

bool Bullet::PassOver(CBinaryReader& file, int32_t version) {
    // The full load is the fallback when PassOverNamedRecord returns false, and it then overwrites
    // this bullet's fields.
    return PassOverNamedRecord(file, version, kBulletNameUnits, TailBytes(version)) || Load(file, version);
}

bool Bullet::Load(CBinaryReader& file, int32_t version) {
    CEntity::Load(file, version);
    file.ReadCountedString(m_definitionName, StringCountRule::Refuse);
    file.ReadInt32(m_templateId);
    file.ReadFloat(m_range);
    file.ReadFloat(m_speed);
    file.ReadFloat(m_damageMultiplier);
    file.ReadInt32(m_soundCueId);
    if (version >= kTrailVersion) file.ReadInt32(m_trailParticleId);
    if (version >= kImpactVersion) {
        file.ReadVector3(m_trailScale);
        file.ReadInt32(m_impactParticleId);
        file.ReadVector3(m_impactScale);
    }
    if (version >= kHomingWordVersion) {
        file.ReadInt32(m_homingType);
    } else if (version >= kTrailVersion) {
        uint8_t homing = 0;
        file.ReadByte(homing);
        // A nonzero byte becomes type 1, so these versions yield only types 0 and 1.
        m_homingType = homing ? 1 : 0;
    }
    if (version >= kTrailVersion) file.ReadFloat(m_bulletTurnRate);
    if (version >= kScaleChangeVersion) {
        file.ReadVector3(m_scaleChange);
        file.ReadFloat(m_scaleChangeDuration);
        for (uint8_t& option : m_options) file.ReadByte(option);
    }
    // Cleared first, so that a record below version 3 leaves zeros here and not the values of an
    // earlier load.
    m_inheritActiveArea = 0;
    m_areaActionOverride = 0;
    if (version >= kAreaVersion) {
        file.ReadByte(m_inheritActiveArea);
        file.ReadInt32(m_areaActionOverride);
    }
    return !file.IsShort();
}

// No version is consulted: the fields go out in the order in which Load reads them for version 13.
bool Bullet::Save(CBinaryWriter& file) const {
    CEntity::Save(file);
    file.WriteCountedName(m_definitionName);
    file.WriteInt32(m_templateId);
    file.WriteFloat(m_range);
    file.WriteFloat(m_speed);
    file.WriteFloat(m_damageMultiplier);
    file.WriteInt32(m_soundCueId);
    file.WriteInt32(m_trailParticleId);
    file.WriteVector3(m_trailScale);
    file.WriteInt32(m_impactParticleId);
    file.WriteVector3(m_impactScale);
    file.WriteInt32(m_homingType);
    file.WriteFloat(m_bulletTurnRate);
    file.WriteVector3(m_scaleChange);
    file.WriteFloat(m_scaleChangeDuration);
    for (uint8_t option : m_options) file.WriteByte(option);
    file.WriteByte(m_inheritActiveArea);
    file.WriteInt32(m_areaActionOverride);
    return true;
}
