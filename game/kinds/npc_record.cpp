#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/kinds/npc.h"

// A name count the field cannot hold reads no units, and the record goes on right after it.
bool NPC::Load(CBinaryReader& file, int32_t version) {
    CEntity::Load(file, version);
    file.ReadCountedString(m_definitionName, StringCountRule::Refuse);
    if (!m_movement.Load(file, version, false)) return false;
    file.ReadInt32(m_npcMovementType);
    return !file.IsShort();
}

bool NPC::PassOver(CBinaryReader& file, int32_t version) {
    return PassOverNamedRecord(file, version, kNPCDefinitionNameUnits, NPCMovement::RecordBytes(version, false) + 4) ||
           Load(file, version);
}

bool NPC::Save(CBinaryWriter& file) const {
    CEntity::Save(file);
    file.WriteCountedName(m_definitionName);
    m_movement.Save(file);
    file.WriteInt32(m_npcMovementType);
    return true;
}
