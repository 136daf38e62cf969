/*
 * Clears waves and loads them from a level map, where the fields of a wave depend on the map
 * version. LoadWaves fills a caller's array of kLevelWaveCount waves and stops at the first that
 * fails, leaving earlier ones loaded.
 */
#include "game/wave.h"

#include <algorithm>

#include "app/data/binary_reader.h"

namespace {

constexpr int32_t kFirstWaveVersion = 24;
constexpr int32_t kWaveEntityVersion = 27;
constexpr int32_t kWavePopUpVersion = 32;

}  // namespace

void Wave::Reset() {
    std::fill(std::begin(name), std::end(name), u'\0');
    memberCount = 0;
    std::fill(std::begin(memberUIDs), std::end(memberUIDs), -1);
    waveEntityUID = -1;
    upgradeId = -1;
    popUpId = -1;
    std::fill(std::begin(killedFlags), std::end(killedFlags), uint8_t{0});
}

bool Wave::Load(CBinaryReader& file, int32_t mapVersion) {
    file.ReadCountedString(name, StringCountRule::RefuseButEmptyOnZero);
    int32_t count = 0;
    if (!file.ReadInt32(count) || count < 0 || count > kWaveMemberCount) return false;
    memberCount = count;
    for (int32_t i = 0; i < count; ++i) file.ReadInt32(memberUIDs[i]);
    waveEntityUID = -1;
    if (mapVersion >= kWaveEntityVersion) file.ReadInt32(waveEntityUID);
    file.ReadInt32(upgradeId);
    popUpId = -1;
    if (mapVersion >= kWavePopUpVersion) file.ReadInt32(popUpId);
    // The reads after the count go unchecked; a record cut short is caught here.
    return !file.IsShort();
}

bool LoadWaves(Wave* waves, CBinaryReader& file, int32_t mapVersion) {
    // Older maps hold no waves: nothing is read, the array stays as it was and that counts as
    // success.
    if (mapVersion < kFirstWaveVersion) return true;
    for (int32_t i = 0; i < kLevelWaveCount; ++i) {
        if (!waves[i].Load(file, mapVersion)) return false;
    }
    return true;
}
