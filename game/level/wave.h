#pragma once
// A named group of up to 24 NPCs of a level map. When every member has been killed the wave
// reveals an entity where the last one died, hands out an upgrade and shows a HUD pop-up.
#include <cstdint>

class CBinaryReader;
class NPC;

constexpr int32_t kWaveMembers = 24;
constexpr int32_t kWaveNameUnits = 24;
constexpr int32_t kLevelWaves = 24;

struct Wave {
    char16_t name[kWaveNameUnits] = {};
    int32_t memberCount = 0;
    int32_t memberUIDs[kWaveMembers];
    int32_t waveEntityUID = -1;
    int32_t upgradeId = -1;
    int32_t popUpId = -1;
    uint8_t killed[kWaveMembers] = {};

    Wave() { Reset(); }
    void Reset();
    // The record of a map version; a damaged name or member count leaves the wave empty and
    // passes the record over. False when the bytes end early.
    bool Load(CBinaryReader& file, int32_t mapVersion);
    // No member killed yet, and the wave's entity switched off until the wave is cleared.
    void Deactivate();
    // Marks the NPC killed; the last member's death clears the wave.
    void OnMemberKilled(const NPC* npc);
    bool IsCleared() const;

private:
    void Clear(const NPC& lastKilled) const;
    void SkipDamaged(CBinaryReader& file, int32_t mapVersion, int32_t nameCount);
};

// The level map's 24 waves, stored from map version 24 on.
bool LoadWaves(Wave (&waves)[kLevelWaves], CBinaryReader& file, int32_t mapVersion);
