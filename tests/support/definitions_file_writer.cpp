/*
 * Assembles a definitions file from records that are already serialised: header, one count per
 * table, the tables' records, then an optional trailer. PlayerRecord and UpgradeRecord make two of
 * the record kinds, and DefinitionsFile joins the bytes without looking into them. The caller must
 * therefore build the records for the same version as the file.
 */
#include "tests/support/definitions_file_writer.h"

namespace testsupport {

namespace {

constexpr int32_t kUpgradeCountVersion = 12;
constexpr int32_t kShieldCountVersion = 17;
constexpr int32_t kUpgradeModifiers = 4;

// An override of 0 counts as set, so a table can store 0 and still have its records written.
int32_t CountOf(const std::optional<int32_t>& stored, const std::vector<BinaryWriter>& records) {
    return stored.value_or(static_cast<int32_t>(records.size()));
}

}  // namespace

BinaryWriter PlayerRecord(int32_t version, const PlayerRecordFields& fields) {
    // The version shapes only this entity part; the player's own fields after it are the same in
    // every version.
    BinaryWriter out = EntityRecord(version, fields.entity);
    out.CountedString(fields.definitionName).Int32(fields.team).Int32(fields.playerNumber);
    out.Float(fields.timeInvulnerable).Float(fields.invulnerabilityLeft);
    out.Int32(fields.lives).Int32(fields.score).Int32(fields.respawnMode);
    return out;
}

BinaryWriter UpgradeRecord(const UpgradeRecordFields& fields) {
    BinaryWriter out;
    out.Int32(fields.id).CountedString(fields.name).Float(fields.duration).Byte(1).Byte(0).Byte(0);
    out.Int32(-1).Int32(-1);
    // The four modifiers differ only in their second number, 0 to 3, which shows a reader that
    // mixes up their order.
    for (int32_t i = 0; i < kUpgradeModifiers; ++i) out.Int32(fields.modifierType).Int32(i).Int32(0).Float(0.5f);
    return out;
}

BinaryWriter DefinitionsFile(const DefinitionsFileFields& fields) {
    BinaryWriter out;
    out.Header(fields.magic, fields.version).Int32(fields.storedValue);
    out.Int32(CountOf(fields.playerCount, fields.players)).Int32(CountOf(fields.npcCount, fields.npcs));
    out.Int32(CountOf(fields.weaponCount, fields.weapons)).Int32(CountOf(fields.bulletCount, fields.bullets));
    if (fields.version >= kUpgradeCountVersion) out.Int32(CountOf(fields.upgradeCount, fields.upgrades));
    if (fields.version >= kShieldCountVersion) out.Int32(CountOf(fields.shieldCount, fields.shields));
    // This order must match that of the counts. The version decides only which counts are written,
    // so upgrades given below version 12 or shields below 17 would still add their bytes, with no
    // count to announce them.
    for (const auto* table :
         {&fields.players, &fields.npcs, &fields.weapons, &fields.bullets, &fields.upgrades, &fields.shields}) {
        for (const BinaryWriter& record : *table) out.Bytes(record.Data());
    }
    // The text is fixed, so a test that changes the magic alters the header alone.
    if (fields.trailer) out.Trailer("ZelvoraDef000.001", fields.version);
    return out;
}

}  // namespace testsupport
