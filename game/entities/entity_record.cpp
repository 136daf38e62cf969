/*
 * Reads and writes an entity as a flat binary record whose layout depends on a file version, and
 * can measure or pass over such a record without loading it. Load and Save each handle the leading
 * fields, then hand over to helpers for movement, for controls and areas, and for the stored
 * block; the fields carry no tags, so the order of the calls is the format. Load accepts older
 * layouts through version tests, while Save writes just the layout that Load expects from version
 * 27 on. RecordBytes repeats the same version tests as a sum, so a change to the format has to be
 * made in all three.
 */
#include <algorithm>
#include <iterator>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/entities/entity.h"

namespace {

// Collision responses renumbered after the file versions that stored them.
int32_t RenumberedResponse(int32_t stored) {
    // This runs for files of every version, so a response already saved as 9, 10 or 11 has to come
    // through unchanged: a stored 2 becomes 9, and loading that 9 again leaves it at 9.
    switch (stored) {
        case 2:
            return 9;
        case 3:
            return 10;
        case 4:
            return 11;
        default:
            return stored;
    }
}

}  // namespace

// Adds up what Load consumes for a version, group by group in the order of its helpers, so that a
// record can be skipped without an entity to read it into.
size_t CEntity::RecordBytes(int32_t version) {
    // The fields up to the unused value; the spare word before version 11; the response.
    size_t bytes = 4 + 1 + 1 + 2 * kGameObjectNameUnits + 4 + 4 + 4 * 12 + 4 + 1 + 4 + 4 + 4;
    // The two tests overlap: version 4 has just the spare word, versions 5 to 10 have both it and
    // the response, and version 11 on has just the response.
    if (version <= 10) bytes += 4;
    if (version >= 5) bytes += 4;
    // Movement.
    bytes += 12 + 5 * 4 + 12 + 3 * 4 + 12;
    if (version >= 14) bytes += 4 + 4 + sizeof m_controlOptions;
    // Controls and the active area.
    if (version >= 15) bytes += 4 + 1;
    if (version >= 18) bytes += 1;
    bytes += kSecondAreaBytes + 12 + 12 + 4 * 4;
    // The stored block.
    bytes += 4 + 4 + 12 + 12 + 4 + 1 + 1 + 1;
    if (version >= 19) bytes += 1;
    if (version >= 16) bytes += 1;
    if (version >= 27) bytes += 4 + 4;
    return bytes + 4 * kControlBlockWords + 4;
}

// Skips one record followed by a counted name of two-byte units and tailBytes more. The reader
// moves only once all of that is known to remain, so the early false returns leave it where it
// was.
bool CEntity::PassOverNamedRecord(CBinaryReader& file, int32_t version, size_t nameUnits, size_t tailBytes) {
    const size_t head = RecordBytes(version);
    if (file.Remaining() < head + 4) return false;
    // The count lies behind the record, so a copy of the reader goes ahead to fetch it and the
    // caller's position stays put.
    CBinaryReader ahead = file;
    int32_t count = 0;
    ahead.Skip(head);
    ahead.ReadInt32(count);
    // A count outside 1 to nameUnits - 1 is taken to have no units behind it. With nameUnits 32, a
    // count of 5 adds 10 bytes, while 0, -1 or 32 adds none.
    const size_t units = count > 0 && static_cast<size_t>(count) < nameUnits ? static_cast<size_t>(count) : 0;
    const size_t bytes = head + 4 + 2 * units + tailBytes;
    if (file.Remaining() < bytes) return false;
    return file.Skip(bytes);
}

bool CEntity::Load(CBinaryReader& file, int32_t version) {
    file.ReadInt32(m_uid);
    file.ReadByte(m_active);
    file.ReadByte(m_enabled);
    file.ReadFixedName(m_name);
    file.ReadInt32(m_sourceNode);
    file.ReadInt32(m_kind);
    file.ReadVector3(m_rotationOffset);
    file.ReadVector3(m_position);
    file.ReadVector3(m_rotation);
    file.ReadVector3(m_scale);
    file.ReadInt32(m_effectNumber);
    file.ReadByte(m_spareByte);
    file.ReadInt32(m_spareInt);
    int32_t health = m_health;
    file.ReadInt32(health);
    SetHealth(health, false);
    file.ReadInt32(m_unusedValue);
    if (version <= 10) file.Skip(sizeof(int32_t));
    // Files before version 5 hold no response and end up with 0, which the renumbering leaves
    // alone.
    m_collisionResponse = 0;
    if (version >= 5) file.ReadInt32(m_collisionResponse);
    m_collisionResponse = RenumberedResponse(m_collisionResponse);
    LoadMovement(file, version);
    LoadControlsAndArea(file, version);
    LoadStoredBlock(file, version);
    // The record does not hold this field, so it is reset here rather than kept from the entity's
    // earlier state.
    m_hidden = 0;
    return true;
}

void CEntity::LoadMovement(CBinaryReader& file, int32_t version) {
    file.ReadVector3(m_velocity);
    file.ReadFloat(m_maxSpeed);
    file.ReadInt32(m_movementType);
    file.ReadFloat(m_acceleration);
    file.ReadFloat(m_brake);
    file.ReadFloat(m_damping);
    if (version < 22) {
        // Older files kept the seconds to reach and to leave the top speed.
        m_acceleration = m_maxSpeed / m_acceleration;
        m_brake = m_maxSpeed / m_brake;
    }
    file.ReadVector3(m_angularVelocity);
    file.ReadFloat(m_turnRate);
    file.ReadFloat(m_angularAcceleration);
    file.ReadFloat(m_angularBraking);
    m_additiveVelocityOn = 1;
    // Version 14 is tested twice because the additive velocity, present in every version, lies
    // between the fields that version added.
    if (version >= 14) file.ReadInt32(m_additiveVelocityOn);
    file.ReadVector3(m_additiveVelocity);
    m_additiveForwardVelocity = 0;
    // What files before version 14 get: the first three options on, the fourth off.
    m_controlOptions[0] = m_controlOptions[1] = m_controlOptions[2] = 1;
    m_controlOptions[3] = 0;
    if (version >= 14) {
        file.ReadFloat(m_additiveForwardVelocity);
        file.ReadBytes(m_controlOptions, sizeof m_controlOptions);
    }
}

void CEntity::LoadControlsAndArea(CBinaryReader& file, int32_t version) {
    // Defaults for older files; versions 15 to 17 replace the first two values but keep the second
    // flag at 0.
    m_minimumTurnSpeed = 0;
    m_controlFlags[0] = 1;
    m_controlFlags[1] = 0;
    if (version >= 15) {
        file.ReadFloat(m_minimumTurnSpeed);
        file.ReadByte(m_controlFlags[0]);
    }
    if (version >= 18) file.ReadByte(m_controlFlags[1]);
    file.ReadBytes(m_secondArea, sizeof m_secondArea);
    file.ReadVector3(m_activeArea.minimum);
    file.ReadVector3(m_activeArea.maximum);
    file.ReadInt32(m_activeArea.areaKind);
    file.ReadInt32(m_activeArea.coordinates);
    file.ReadInt32(m_activeArea.areaAction);
    file.ReadInt32(m_activeArea.areaSystemUID);
}

void CEntity::LoadStoredBlock(CBinaryReader& file, int32_t version) {
    file.ReadInt32(m_killScore);
    file.ReadInt32(m_storedBlockIntA);
    file.ReadVector3(m_storedBlockVectorA);
    file.ReadVector3(m_storedBlockVectorB);
    file.ReadInt32(m_storedBlockIntB);
    file.ReadByte(m_removeWhenKilled);
    file.ReadByte(m_storedFlagA);
    // Sits between two bytes that every version has, so the test cannot move. Before version 19
    // the entity keeps the flag it already had.
    if (version >= 19) file.ReadByte(m_restartFlag);
    file.ReadByte(m_disableOutOfView);
    m_enableWhenInView = 0;
    if (version >= 16) file.ReadByte(m_enableWhenInView);
    // Older files leave both step values as the entity had them, unlike m_enableWhenInView, which
    // is reset to 0.
    if (version >= 27) {
        file.ReadFloat(m_stepSize);
        file.ReadFloat(m_stepInterval);
    }
    // Through a copy, so that an entity whose block stays empty makes no control tables.
    int32_t block[kControlBlockWords];
    std::copy(std::begin(ReadControls().block), std::end(ReadControls().block), block);
    file.ReadInt32s(block, kControlBlockWords);
    const bool anyBound = std::any_of(std::begin(block), std::end(block), [](int32_t word) { return word != 0; });
    // Controls that already exist take the block even when it is all zeros, or their earlier words
    // would outlive the load.
    if (anyBound || m_controls.IsMade()) std::copy(std::begin(block), std::end(block), m_controls->block);
    file.ReadInt32(m_team);
}

bool CEntity::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    file.WriteByte(m_active);
    file.WriteByte(m_enabled);
    file.WriteFixedName(m_name);
    file.WriteInt32(m_sourceNode);
    file.WriteInt32(m_kind);
    file.WriteVector3(m_rotationOffset);
    file.WriteVector3(m_position);
    file.WriteVector3(m_rotation);
    file.WriteVector3(m_scale);
    file.WriteInt32(m_effectNumber);
    file.WriteByte(m_spareByte);
    file.WriteInt32(m_spareInt);
    file.WriteInt32(m_health);
    file.WriteInt32(m_unusedValue);
    // Written as renumbered, with no spare word before it, as Load expects from version 11 on.
    file.WriteInt32(m_collisionResponse);
    SaveMovement(file);
    SaveControlsAndArea(file);
    SaveStoredBlock(file);
    return true;
}

void CEntity::SaveMovement(CBinaryWriter& file) const {
    file.WriteVector3(m_velocity);
    file.WriteFloat(m_maxSpeed);
    file.WriteInt32(m_movementType);
    // Acceleration and brake go out as rates, which Load takes unconverted from version 22 on.
    file.WriteFloat(m_acceleration);
    file.WriteFloat(m_brake);
    file.WriteFloat(m_damping);
    file.WriteVector3(m_angularVelocity);
    file.WriteFloat(m_turnRate);
    file.WriteFloat(m_angularAcceleration);
    file.WriteFloat(m_angularBraking);
    file.WriteInt32(m_additiveVelocityOn);
    file.WriteVector3(m_additiveVelocity);
    file.WriteFloat(m_additiveForwardVelocity);
    file.WriteBytes(m_controlOptions, sizeof m_controlOptions);
}

void CEntity::SaveControlsAndArea(CBinaryWriter& file) const {
    file.WriteFloat(m_minimumTurnSpeed);
    file.WriteByte(m_controlFlags[0]);
    file.WriteByte(m_controlFlags[1]);
    file.WriteBytes(m_secondArea, sizeof m_secondArea);
    file.WriteVector3(m_activeArea.minimum);
    file.WriteVector3(m_activeArea.maximum);
    file.WriteInt32(m_activeArea.areaKind);
    file.WriteInt32(m_activeArea.coordinates);
    file.WriteInt32(m_activeArea.areaAction);
    file.WriteInt32(m_activeArea.areaSystemUID);
}

void CEntity::SaveStoredBlock(CBinaryWriter& file) const {
    file.WriteInt32(m_killScore);
    file.WriteInt32(m_storedBlockIntA);
    file.WriteVector3(m_storedBlockVectorA);
    file.WriteVector3(m_storedBlockVectorB);
    file.WriteInt32(m_storedBlockIntB);
    file.WriteByte(m_removeWhenKilled);
    file.WriteByte(m_storedFlagA);
    file.WriteByte(m_restartFlag);
    file.WriteByte(m_disableOutOfView);
    file.WriteByte(m_enableWhenInView);
    file.WriteFloat(m_stepSize);
    file.WriteFloat(m_stepInterval);
    // Read through ReadControls, as in loading, so that saving does not make control tables
    // either.
    for (int32_t word : ReadControls().block) file.WriteInt32(word);
    file.WriteInt32(m_team);
}
