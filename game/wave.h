#pragma once
// A named group of up to 24 NPCs of a level; clearing it reveals an entity, hands out an
// upgrade and shows a pop-up. A level holds 24.
#include <cstdint>

class CBinaryReader;

constexpr int32_t kWaveMemberCount = 24;
constexpr int32_t kWaveNameUnits = 24;
constexpr int32_t kLevelWaveCount = 24;

struct Wave {
    // Empty name, no members, every id -1, every flag clear.
    void Reset();
    // The stored record of a level map of that version. False when the member count does not
    // fit the member table, which leaves the rest of the map unreadable, or the bytes ran out.
    bool Load(CBinaryReader& file, int32_t mapVersion);

    char16_t name[kWaveNameUnits] = {};
    int32_t memberCount = 0;
    int32_t memberUIDs[kWaveMemberCount] = {};
    int32_t waveEntityUID = -1;
    int32_t upgradeId = -1;
    int32_t popUpId = -1;
    uint8_t killedFlags[kWaveMemberCount] = {};
};

// The 24 records from version 24 on; older maps store none. False as for Wave::Load.
bool LoadWaves(Wave* waves, CBinaryReader& file, int32_t mapVersion);
