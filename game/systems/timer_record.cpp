/*
 * Reads and writes a timer's level-map record field by field, so Load and Save must keep the same
 * order. Load takes the pop-up, upgrade and loop flag only from maps new enough to hold them,
 * while Save writes them with no version test. A target list with a bad count is logged and
 * skipped, and Load still carries on and returns true.
 */
#include <algorithm>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/systems/timer.h"

namespace {

constexpr int32_t kLongestName = 63;

// The targets of a stored count of 0 to 31; another count is logged and reads none.
void ReadTargets(CBinaryReader& file, int32_t count, int32_t (&targets)[kSwitchTargetSlots], const char* message) {
    if (count < 0 || count > kTimerStoredTargets) {
        file.LogError(message);
        return;
    }
    for (int32_t i = 0; i < count; ++i) file.ReadInt32(targets[i]);
}


}  // namespace

bool Timer::Load(CBinaryReader& file, int32_t mapVersion) {
    file.ReadInt32(m_uid);
    file.ReadCountedString(m_name, 1, kLongestName, "Timer::Load - Incorrect length.");
    file.ReadVector3(m_position);
    file.ReadFloat(m_time);
    file.ReadByte(m_increment);
    file.ReadInt32(m_targets.enableCount);
    ReadTargets(file, m_targets.enableCount, m_targets.enable, "Timer::Load(2) - Incorrect length.");
    file.ReadInt32(m_targets.disableCount);
    // Older maps store as many disable targets as enable targets.
    const bool ownCount = mapVersion >= 14;
    // With map version 13 and an enable count of 40, both messages (2) and (4) are logged, as the
    // same count sizes both lists.
    ReadTargets(file, ownCount ? m_targets.disableCount : m_targets.enableCount, m_targets.disable,
                ownCount ? "Timer::Load(3) - Incorrect length." : "Timer::Load(4) - Incorrect length.");
    file.ReadInt32(m_action);
    file.ReadInt32(m_resetMode);
    if (mapVersion > 28) file.ReadInt32(m_popUp);
    if (mapVersion > 36) file.ReadInt32(m_upgrade);
    m_loop = 0;
    if (mapVersion > 43) file.ReadByte(m_loop);
    file.ReadByte(m_enabled);
    // The record holds a single time, so the loaded one also becomes the start time that a restart
    // returns to.
    m_startTime = m_time;
    m_active = 1;
    return true;
}

bool Timer::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    file.WriteCountedName(m_name);
    file.WriteVector3(m_position);
    file.WriteFloat(m_time);
    file.WriteByte(m_increment);
    WriteTargetList(file, m_targets.enableCount, m_targets.enable);
    WriteTargetList(file, m_targets.disableCount, m_targets.disable);
    file.WriteInt32(m_action);
    file.WriteInt32(m_resetMode);
    file.WriteInt32(m_popUp);
    file.WriteInt32(m_upgrade);
    file.WriteByte(m_loop);
    file.WriteByte(m_enabled);
    return true;
}
