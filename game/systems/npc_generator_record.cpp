/*
 * Stores a generator's settings and reads them back in three layouts. Version 1 has neither point
 * spares nor a maximum of active NPCs, version 2 adds the spares and version 3 the maximum; Save
 * writes version 3. The template is stored only as its UID, and the running counts and next spawn
 * time are left out.
 */
#include <cstring>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/systems/npc_generator.h"
#include "platform/os/text.h"

namespace {

constexpr int32_t kLongestName = 23;
// Maps from this version store the record's own version.
constexpr int32_t kVersionedMap = 48;
constexpr int32_t kPointSparesVersion = 2;
constexpr int32_t kMaxActiveVersion = 3;

void ReadDouble(CBinaryReader& file, double& value) {
    uint8_t bytes[sizeof(double)] = {};
    // The value changes only when the read succeeds, so a short record leaves the earlier limit in
    // place.
    if (file.ReadBytes(bytes, sizeof bytes)) std::memcpy(&value, bytes, sizeof value);
}

void WriteDouble(CBinaryWriter& file, double value) { file.WriteBytes(&value, sizeof value); }

void ReadPoint(CBinaryReader& file, int32_t version, SpawnPoint& point) {
    // Clears what an earlier load left in the entry, as a version 1 record does not fill the
    // spares.
    point = SpawnPoint{};
    file.ReadVector3(point.position);
    file.ReadVector3(point.rotation);
    if (version < kPointSparesVersion) return;
    file.ReadBytes(point.spare, sizeof point.spare);
    file.ReadVector3(point.spareVector);
}

}  // namespace

bool NPCGenerator::Load(CBinaryReader& file, int32_t mapVersion) {
    int32_t version = 1;
    // Older maps begin straight with the name. Reading a version there would swallow the name's
    // length.
    if (mapVersion >= kVersionedMap) file.ReadInt32(version);
    file.ReadCountedString(m_name, 1, kLongestName, "NPCGenerator::Load - Incorrect name length.");
    int32_t count = 0;
    file.ReadInt32(count);
    // Exactly 128 points still fit. A refused count leaves the former points and their count
    // untouched.
    if (count < 0 || count > kGeneratorSpawnPoints) {
        file.LogError(os::FormatNarrow("NPCGenerator::Load - %d spawn points do not fit the table.", count));
        return false;
    }
    m_spawnPointCount = count;
    for (int32_t i = 0; i < count; ++i) ReadPoint(file, version, m_points[i]);
    file.ReadInt32(m_limits.minAtOnce);
    file.ReadInt32(m_limits.maxAtOnce);
    ReadDouble(file, m_limits.minSpawnTime);
    ReadDouble(file, m_limits.maxSpawnTime);
    // Older records keep the present value, which is 99 in a new generator.
    if (version >= kMaxActiveVersion) file.ReadInt32(m_limits.maxActive);
    file.ReadInt32(m_limits.maxCanGenerate);
    file.ReadInt32(m_templateUID);
    file.ReadInt32(m_coordType);
    file.ReadByte(m_enabled);
    m_active = 1;
    return !file.IsShort();
}

bool NPCGenerator::Save(CBinaryWriter& file) const {
    // The version is written unconditionally, so the record reads back only with a map version of
    // 48 or more.
    file.WriteInt32(kGeneratorRecordVersion);
    file.WriteCountedName(m_name);
    file.WriteInt32(m_spawnPointCount);
    for (int32_t i = 0; i < m_spawnPointCount; ++i) {
        const SpawnPoint& point = m_points[i];
        file.WriteVector3(point.position);
        file.WriteVector3(point.rotation);
        file.WriteBytes(point.spare, sizeof point.spare);
        file.WriteVector3(point.spareVector);
    }
    file.WriteInt32(m_limits.minAtOnce);
    file.WriteInt32(m_limits.maxAtOnce);
    WriteDouble(file, m_limits.minSpawnTime);
    WriteDouble(file, m_limits.maxSpawnTime);
    file.WriteInt32(m_limits.maxActive);
    file.WriteInt32(m_limits.maxCanGenerate);
    file.WriteInt32(m_templateUID);
    file.WriteInt32(m_coordType);
    file.WriteByte(m_enabled);
    return true;
}
