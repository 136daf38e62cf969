/*
 * Reads and writes a trigger's level-map record, its fields in one fixed order that Load and Save
 * must share. Load gives up with false at the first list count out of range, leaving the fields
 * read so far changed and the later ones as they were. The shape's kind, size and radius are
 * handled here, while the fields of the followed entity go through TriggerShape at the end of the
 * record.
 */
#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/systems/trigger.h"

namespace {

constexpr int32_t kLongestName = 63;

bool CountFits(int32_t count) { return count >= 0 && count <= kSwitchTargetSlots; }

// The entries of a list whose stored number is below the list's size; otherwise none.
void ReadEntries(CBinaryReader& file, int32_t number, int32_t (&targets)[kSwitchTargetSlots]) {
    if (number < 0 || number >= kSwitchTargetSlots) return;
    for (int32_t i = 0; i < number; ++i) file.ReadInt32(targets[i]);
}


}  // namespace

bool Trigger::Load(CBinaryReader& file, int32_t mapVersion) {
    file.ReadInt32(m_uid);
    file.ReadCountedString(m_name, 0, kLongestName, "Trigger::Load - Invalid Length");
    file.ReadInt32(m_shape.shape);
    file.ReadInt32(m_activator);
    file.ReadVector3(m_position);
    file.ReadVector3(m_shape.size);
    file.ReadFloat(m_shape.radius);
    file.ReadByte(m_onceOnly);
    file.ReadInt32(m_targets.enableCount);
    if (!CountFits(m_targets.enableCount)) {
        file.LogError("Trigger::Load(2) - Invalid Length");
        return false;
    }
    ReadEntries(file, m_targets.enableCount, m_targets.enable);
    file.ReadInt32(m_targets.disableCount);
    if (!CountFits(m_targets.disableCount)) {
        file.LogError("Trigger::Load(3) - Invalid Length");
        return false;
    }
    // Older maps store as many disable targets as enable targets.
    ReadEntries(file, mapVersion >= 14 ? m_targets.disableCount : m_targets.enableCount, m_targets.disable);
    file.ReadInt32(m_action);
    // Maps of version 28 or earlier hold neither field, and both then keep the values they had
    // before the call; versions 29 to 36 hold the pop-up alone.
    if (mapVersion > 28) file.ReadInt32(m_popUp);
    if (mapVersion > 36) file.ReadInt32(m_upgrade);
    file.ReadByte(m_enabled);
    m_shape.LoadParent(file, mapVersion);
    // The flag is not in the record: a loaded trigger starts as if nobody were inside, so an
    // entity already standing in it can fire it.
    m_triggered = 0;
    m_active = 1;
    return true;
}

bool Trigger::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    file.WriteCountedName(m_name);
    file.WriteInt32(m_shape.shape);
    file.WriteInt32(m_activator);
    file.WriteVector3(m_position);
    file.WriteVector3(m_shape.size);
    file.WriteFloat(m_shape.radius);
    file.WriteByte(m_onceOnly);
    WriteTargetList(file, m_targets.enableCount, m_targets.enable);
    WriteTargetList(file, m_targets.disableCount, m_targets.disable);
    file.WriteInt32(m_action);
    file.WriteInt32(m_popUp);
    file.WriteInt32(m_upgrade);
    file.WriteByte(m_enabled);
    m_shape.SaveParent(file);
    return true;
}
