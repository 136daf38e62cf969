/*
 * Reads and writes a player's stored record: the entity's part first, then the player's own
 * fields. The two orders must stay equal, since nothing in the record marks a field. The version
 * goes only to CEntity::Load; the player's fields are read alike for each version.
 */
#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/kinds/player.h"

bool Player::Load(CBinaryReader& file, int32_t version) {
    CEntity::Load(file, version);
    file.ReadCountedString(m_definitionName, StringCountRule::Refuse);
    file.ReadInt32(m_playerTeam);
    file.ReadInt32(m_playerNumber);
    file.ReadFloat(m_timeInvulnerable);
    file.ReadFloat(m_invulnerabilityLeft);
    file.ReadInt32(m_lives);
    file.ReadInt32(m_score);
    file.ReadInt32(m_respawnMode);
    return true;
}

bool Player::Save(CBinaryWriter& file) const {
    CEntity::Save(file);
    file.WriteCountedName(m_definitionName);
    file.WriteInt32(m_playerTeam);
    file.WriteInt32(m_playerNumber);
    file.WriteFloat(m_timeInvulnerable);
    file.WriteFloat(m_invulnerabilityLeft);
    file.WriteInt32(m_lives);
    file.WriteInt32(m_score);
    file.WriteInt32(m_respawnMode);
    return true;
}
