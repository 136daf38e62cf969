/*
 * Reads wave records from a map and follows each wave through play. Load fills the member UIDs and
 * reward ids, and Deactivate zeroes the killed flags and hides the wave's entity. OnMemberKilled
 * then sets flags that run parallel to memberUIDs, and once IsCleared finds them all set, Clear
 * gives out whichever rewards have an id.
 */
#include "game/level/wave.h"

#include <algorithm>

#include "basics/data/binary_reader.h"
#include "game/definitions/upgrade.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/hud_link.h"
#include "game/kinds/npc.h"
#include "platform/os/text.h"

namespace {

// Maps from these versions store the wave entity and the pop-up.
constexpr int32_t kWaveEntityVersion = 27;
constexpr int32_t kPopUpVersion = 32;
constexpr int32_t kWavesVersion = 24;

CEntity* FindActive(int32_t uid) {
    // An id of -1 means none and is never looked up.
    return uid >= 0 && g_pEntityManager ? g_pEntityManager->FindEntityByUID(uid, false) : nullptr;
}

}  // namespace

void Wave::Reset() {
    name[0] = u'\0';
    memberCount = 0;
    std::fill(std::begin(memberUIDs), std::end(memberUIDs), -1);
    std::fill(std::begin(killed), std::end(killed), uint8_t{0});
    waveEntityUID = upgradeId = popUpId = -1;
}

bool Wave::Load(CBinaryReader& file, int32_t mapVersion) {
    Reset();
    int32_t nameCount = 0;
    file.ReadInt32(nameCount);
    // One unit is kept for the terminator: a count of 23 fits the 24-unit field, 24 is refused.
    if (nameCount < 0 || nameCount >= kWaveNameUnits) {
        file.LogError("Loading Wave and name length is invalid");
        SkipDamaged(file, mapVersion, nameCount);
        // A damaged record still counts as loaded while bytes remain, so LoadWaves goes on to the
        // next wave.
        return !file.IsShort();
    }
    file.ReadBytes(name, static_cast<size_t>(nameCount) * sizeof(char16_t));
    name[nameCount] = u'\0';
    int32_t count = 0;
    file.ReadInt32(count);
    if (count < 0 || count > kWaveMembers) {
        file.LogError(os::FormatNarrow("Loading Wave with %d members, more than a wave holds.", count));
        // Passing over the members puts the reader on the ids behind them, which are still loaded.
        if (count > 0) file.Skip(static_cast<size_t>(count) * sizeof(int32_t));
        count = 0;
    }
    memberCount = count;
    for (int32_t i = 0; i < count; ++i) file.ReadInt32(memberUIDs[i]);
    if (mapVersion >= kWaveEntityVersion) file.ReadInt32(waveEntityUID);
    file.ReadInt32(upgradeId);
    if (mapVersion >= kPopUpVersion) file.ReadInt32(popUpId);
    return !file.IsShort();
}

// The name's units, the members and the ids the map version stores are passed over.
void Wave::SkipDamaged(CBinaryReader& file, int32_t mapVersion, int32_t nameCount) {
    if (nameCount > 0) file.Skip(static_cast<size_t>(nameCount) * sizeof(char16_t));
    int32_t count = 0;
    file.ReadInt32(count);
    if (count > 0) file.Skip(static_cast<size_t>(count) * sizeof(int32_t));
    // Map version 32 gives 3 ids, so 12 bytes; version 27 gives 2, and version 26 only the
    // upgrade's.
    const int32_t ids = 1 + (mapVersion >= kWaveEntityVersion) + (mapVersion >= kPopUpVersion);
    file.Skip(static_cast<size_t>(ids) * sizeof(int32_t));
}

bool LoadWaves(Wave (&waves)[kLevelWaves], CBinaryReader& file, int32_t mapVersion) {
    // Older maps hold no wave records: nothing is read and the waves keep their present contents.
    if (mapVersion < kWavesVersion) return true;
    for (Wave& wave : waves) {
        if (!wave.Load(file, mapVersion)) return false;
    }
    return true;
}

void Wave::Deactivate() {
    std::fill(killed, killed + std::clamp(memberCount, 0, kWaveMembers), uint8_t{0});
    if (CEntity* entity = FindActive(waveEntityUID)) entity->SetEnabled(false);
}

bool Wave::IsCleared() const {
    const int32_t count = std::clamp(memberCount, 0, kWaveMembers);
    // Without the count check an empty wave would pass, since all_of is true for an empty range.
    return count > 0 && std::all_of(killed, killed + count, [](uint8_t flag) { return flag != 0; });
}

void Wave::OnMemberKilled(const NPC* npc) {
    const int32_t count = std::clamp(memberCount, 0, kWaveMembers);
    if (!npc || count == 0) return;
    bool marked = false;
    for (int32_t i = 0; i < count; ++i) {
        // A member already marked is passed over, so reporting the same death again cannot clear
        // the wave twice. The loop runs on after a match, so a UID listed twice gets both slots
        // marked by one death.
        if (memberUIDs[i] != npc->GetUID() || killed[i]) continue;
        killed[i] = 1;
        marked = true;
    }
    // Only the death that marks the last member clears the wave.
    if (marked && IsCleared()) Clear(*npc);
}

void Wave::Clear(const NPC& lastKilled) const {
    if (CEntity* entity = FindActive(waveEntityUID)) {
        entity->SetEnabled(true);
        CVector3 at;
        lastKilled.GetWorldPosition(at);
        entity->SetPosition(at);
    }
    if (upgradeId >= 0) {
        CEntity* damager = lastKilled.GetLastDamageSource();
        // The last damage source of the final victim takes the upgrade; with none known, it goes
        // to the players.
        if (damager) {
            ApplyUpgrade(damager->AppliedUpgrades(), upgradeId);
        } else {
            ApplyUpgradeToPlayers(upgradeId);
        }
    }
    if (popUpId >= 0 && g_pHudLink) g_pHudLink->TriggerPopUp(popUpId);
}
