/*
 * Converts a timer to and from its level-map record, with one field order shared by Load and Save.
 * Save writes the newest layout, pop-up, upgrade and loop flag included, which Load reads whole
 * only for versions above 43. Load returns true even after a refused target count, which it only
 * logs before going on with the next field.
 */
#include <algorithm>

#include "app/data/binary_reader.h"
#include "app/data/binary_writer.h"
#include "app/logging.h"
#include "game/timer.h"

namespace {

constexpr int32_t kLongestName = 63;

// The targets of a stored count of 0 to 31; another count is logged and reads none.
void ReadTargets(CBinaryReader& file, int32_t count, int32_t (&targets)[kTimerTargets], const char* message) {
    // A refused count stays in the timer as read; Expire and the Remove methods clamp it before
    // using the list.
    if (count < 0 || count > kTimerStoredTargets) {
        LogSystemMessage("Error: %s\n", message);
        return;
    }
    for (int32_t i = 0; i < count; ++i) file.ReadInt32(targets[i]);
}

void WriteTargets(CBinaryWriter& file, int32_t count, const int32_t (&targets)[kTimerTargets]) {
    // The clamped count is what gets stored, so it matches the entries after it and Load accepts
    // it: 40 becomes 31, -1 becomes 0.
    const int32_t stored = std::clamp(count, 0, kTimerStoredTargets);
    file.WriteInt32(stored);
    for (int32_t i = 0; i < stored; ++i) file.WriteInt32(targets[i]);
}

}  // namespace

bool Timer::Load(CBinaryReader& file, int32_t mapVersion) {
    file.ReadInt32(m_uid);
    file.ReadCountedString(m_name, 1, kLongestName, "Timer::Load - Incorrect length.");
    file.ReadVector3(m_position);
    file.ReadFloat(m_time);
    file.ReadByte(m_increment);
    file.ReadInt32(m_enableCount);
    ReadTargets(file, m_enableCount, m_enableTargets, "Timer::Load(2) - Incorrect length.");
    file.ReadInt32(m_disableCount);
    // Older maps store as many disable targets as enable targets.
    const bool ownCount = mapVersion >= 14;
    ReadTargets(file, ownCount ? m_disableCount : m_enableCount, m_disableTargets,
                ownCount ? "Timer::Load(3) - Incorrect length." : "Timer::Load(4) - Incorrect length.");
    file.ReadInt32(m_action);
    file.ReadInt32(m_resetMode);
    if (mapVersion > 28) file.ReadInt32(m_popUp);
    if (mapVersion > 36) file.ReadInt32(m_upgrade);
    m_loop = 0;
    if (mapVersion > 43) file.ReadByte(m_loop);
    file.ReadByte(m_enabled);
    // OnEnabled, after an expiry, and a looping Update go back to this time.
    m_startTime = m_time;
    m_active = 1;
    return true;
}

bool Timer::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    // The length excludes the closing zero; testing the bound first lets a name that fills every
    // unit end the count.
    int32_t length = 0;
    while (length < kGameObjectNameUnits && m_name[length]) ++length;
    file.WriteInt32(length);
    file.WriteFixedName(m_name, static_cast<size_t>(length));
    file.WriteVector3(m_position);
    file.WriteFloat(m_time);
    file.WriteByte(m_increment);
    WriteTargets(file, m_enableCount, m_enableTargets);
    WriteTargets(file, m_disableCount, m_disableTargets);
    file.WriteInt32(m_action);
    file.WriteInt32(m_resetMode);
    file.WriteInt32(m_popUp);
    file.WriteInt32(m_upgrade);
    file.WriteByte(m_loop);
    file.WriteByte(m_enabled);
    return true;
}
