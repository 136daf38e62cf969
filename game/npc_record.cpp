#include "app/data/binary_reader.h"
#include "app/data/binary_writer.h"
#include "game/npc.h"

// A name count the field cannot hold leaves the rest of the record unreadable: the load fails
// rather than reading the movement from the wrong place.
bool NPC::Load(CBinaryReader& file, int32_t version) {
    CEntity::Load(file, version);
    if (!file.ReadCountedString(m_definitionName, StringCountRule::RefuseButEmptyOnZero)) return false;
    if (!m_movement->Load(file, version, false)) return false;
    file.ReadInt32(m_npcMovementType);
    return !file.IsShort();
}

bool NPC::Save(CBinaryWriter& file) const {
    CEntity::Save(file);
    file.WriteCountedName(m_definitionName);
    m_movement->Save(file);
    file.WriteInt32(m_npcMovementType);
    return true;
}
