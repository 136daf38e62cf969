#pragma once
// The game definitions file (".zvd") and the player and upgrade records inside it, in the layout
// of a file version. The other records come from their own writers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/entity_record_writer.h"

namespace testsupport {

struct PlayerRecordFields {
    EntityRecordFields entity;
    std::u16string definitionName = u"Hero";
    int32_t team = 2;
    int32_t playerNumber = 1;
    float timeInvulnerable = 1.5f;
    float invulnerabilityLeft = 0.5f;
    int32_t lives = 4;
    int32_t score = 1200;
    int32_t respawnMode = 2;
};
BinaryWriter PlayerRecord(int32_t version, const PlayerRecordFields& fields = {});

struct UpgradeRecordFields {
    int32_t id = 9;
    std::u16string name = u"Boost";
    float duration = 4;
    int32_t modifierType = 5;
};
BinaryWriter UpgradeRecord(const UpgradeRecordFields& fields = {});

struct DefinitionsFileFields {
    int32_t version = 28;
    std::string magic = "ZelvoraDef000.001";
    int32_t storedValue = 33;
    // Each record's bytes as its writer made them.
    std::vector<BinaryWriter> players, npcs, weapons, bullets, upgrades, shields;
    // Written in place of a table's own count, in the order above, to store a damaged file.
    std::optional<int32_t> playerCount, npcCount, weaponCount, bulletCount, upgradeCount, shieldCount;
    bool trailer = true;
};
// The counts the version has, the records of every table, then the trailer when asked.
BinaryWriter DefinitionsFile(const DefinitionsFileFields& fields);

}  // namespace testsupport
