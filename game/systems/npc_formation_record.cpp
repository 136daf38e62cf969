/*
 * Reads and writes one formation as a flat run of fields. Nothing in the stream marks where a
 * field begins, so Load and Save must name the same fields in the same order, and a change to one
 * needs its match in the other. Both end with a movement block, which belongs to the lead when
 * there is one and to a temporary otherwise.
 */
#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/kinds/npc.h"
#include "game/systems/npc_formation.h"
#include "platform/os/text.h"

namespace {

constexpr int32_t kLongestName = 63;

void LoadArea(CBinaryReader& file, ActiveAreaRecord& area) {
    file.ReadVector3(area.minimum);
    file.ReadVector3(area.maximum);
    file.ReadInt32(area.areaKind);
    file.ReadInt32(area.coordinates);
    file.ReadInt32(area.areaAction);
    file.ReadInt32(area.areaSystemUID);
}

void SaveArea(CBinaryWriter& file, const ActiveAreaRecord& area) {
    file.WriteVector3(area.minimum);
    file.WriteVector3(area.maximum);
    file.WriteInt32(area.areaKind);
    file.WriteInt32(area.coordinates);
    file.WriteInt32(area.areaAction);
    file.WriteInt32(area.areaSystemUID);
}

}  // namespace

bool NPCFormation::Load(CBinaryReader& file, int32_t mapVersion) {
    file.ReadInt32(m_uid);
    file.ReadCountedString(m_name, 1, kLongestName, "NPCFormation::Load - Incorrect name length.");
    int32_t count = 0;
    file.ReadInt32(count);
    // Checked before the count indexes the slot tables. A refused record has already replaced the
    // uid, but the former slot count and slots stay.
    if (count < 0 || count > kFormationSlots) {
        file.LogError(os::FormatNarrow("NPCFormation::Load - %d slots do not fit the table.", count));
        return false;
    }
    m_slotCount = count;
    for (int32_t slot = 0; slot < count; ++slot) {
        file.ReadInt32(m_orderValues[slot]);
        file.ReadByte(m_freeFlags[slot]);
        file.ReadVector3(m_slotPositions[slot]);
        file.ReadVector3(m_slotRotations[slot]);
    }
    file.ReadVector3(m_formationVector);
    file.ReadInt32(m_formationValues[0]);
    file.ReadInt32(m_formationValues[1]);
    file.ReadInt32(m_valueBeforeLead);
    file.ReadInt32(m_valueAfterSpare);
    LoadArea(file, m_activeArea);
    // Without a lead the movement is read past all the same.
    NPCMovement scratch(nullptr);
    // With a lead the load changes the lead's own movement in place, so the lead must be set
    // beforehand for the stored movement to be kept.
    NPCMovement& movement = m_lead ? m_lead->Movement() : scratch;
    movement.Load(file, mapVersion, true);
    m_active = 1;
    // Running short is reported only here, so a false result can leave the formation partly filled
    // and already active.
    return !file.IsShort();
}

bool NPCFormation::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    file.WriteCountedName(m_name);
    file.WriteInt32(m_slotCount);
    for (int32_t slot = 0; slot < m_slotCount; ++slot) {
        file.WriteInt32(m_orderValues[slot]);
        file.WriteByte(m_freeFlags[slot]);
        file.WriteVector3(m_slotPositions[slot]);
        file.WriteVector3(m_slotRotations[slot]);
    }
    file.WriteVector3(m_formationVector);
    file.WriteInt32(m_formationValues[0]);
    file.WriteInt32(m_formationValues[1]);
    file.WriteInt32(m_valueBeforeLead);
    file.WriteInt32(m_valueAfterSpare);
    SaveArea(file, m_activeArea);
    if (m_lead) {
        m_lead->Movement().Save(file);
    } else {
        // Load reads a movement block without asking whether there was a lead, so one is written
        // here too.
        NPCMovement(nullptr).Save(file);
    }
    return true;
}
