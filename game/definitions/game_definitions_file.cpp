#include <string>

#include "basics/data/data_file.h"
#include "basics/file_exists.h"
#include "game/definitions/game_definitions.h"
#include "game/definitions/weapon_def.h"
#include "game/kinds/bullet.h"

namespace {

constexpr int32_t kUpgradeCountVersion = 12;
constexpr int32_t kShieldCountVersion = 17;
// Every record starts with a 32-bit UID or id.
constexpr size_t kMinRecordBytes = 4;

// Reads count records into the table's entries, reusing an object already there; records past
// the table are passed over by one scratch object so that the tables after stay in step. make
// is told whether its object is kept in the table.
// The count grows by each record read whole. False when a record could not be made or read,
// after which the file cannot be followed further.
template <typename T, size_t N, typename Make, typename Read, typename PassOver>
bool ReadTable(DefinitionTable<T, N>& table, int32_t count, Make make, Read read, PassOver passOver) {
    DefinitionPtr<T> scratch;
    for (int32_t i = 0; i < count; ++i) {
        const bool stored = i < table.kCapacity;
        DefinitionPtr<T>& slot = stored ? table.entries[i] : scratch;
        if (!slot) slot = make(stored);
        if (!slot || !(stored ? read(*slot) : passOver(*slot))) return false;
        if (stored) table.count = i + 1;
    }
    return true;
}

template <typename T, size_t N, typename Make, typename Read>
bool ReadTable(DefinitionTable<T, N>& table, int32_t count, Make make, Read read) {
    return ReadTable(table, count, make, read, read);
}

}  // namespace

void CGameDefinitions::Load(const std::u16string& path) {
    m_file = path;
    CDataFile file;
    if (!file.Open(path, DataFileKind::GameDefinitions)) return;
    if (ReadBody(file.Body(), file.Version())) file.CheckTrailer();
}

bool CGameDefinitions::ReadBody(CBinaryReader& in, int32_t version) {
    in.ReadInt32(m_storedValue);
    int32_t players = 0, npcs = 0, weapons = 0, bullets = 0, upgrades = 0, shields = 0;
    for (int32_t* count : {&players, &npcs, &weapons, &bullets}) in.ReadCount(*count, kMinRecordBytes);
    if (version >= kUpgradeCountVersion) in.ReadCount(upgrades, kMinRecordBytes);
    if (version >= kShieldCountVersion) in.ReadCount(shields, kMinRecordBytes);
    // The file's counts replace the defaults' before any record, so a table the file never
    // reaches holds none of its records; its lookups still fall back to entry 0.
    for (EntityTable* table : {&m_players, &m_npcs, &m_bullets, &m_shields}) table->count = 0;
    m_weapons.count = 0;
    m_upgrades.count = 0;
    ReserveArena(npcs, weapons, bullets);
    const bool read = ReadEntities(in, version, m_players, EntityKind::Player, players) &&
                      ReadEntities(in, version, m_npcs, EntityKind::NPC, npcs) && ReadWeapons(in, version, weapons) &&
                      ReadEntities(in, version, m_bullets, EntityKind::Bullet, bullets) && ReadUpgrades(in, upgrades) &&
                      ReadEntities(in, version, m_shields, EntityKind::Shield, shields);
    if (!read) in.LogError("Unexpected end of Definition file.");
    return read;
}

bool CGameDefinitions::ReadEntities(CBinaryReader& in, int32_t version, EntityTable& table, EntityKind kind,
                                    int32_t count) {
    return ReadTable(
        table, count, [&](bool stored) { return MakeEntity(kind, stored); },
        [&](CEntity& entity) {
            // A record its kind cannot follow leaves the reader inside the record, where nothing
            // after it can be followed.
            const bool loaded = entity.Load(in, version);
            if (kind == EntityKind::Bullet) entity.Deactivate();
            return loaded && !in.IsShort();
        },
        [&](CEntity& scratch) { return scratch.PassOver(in, version) && !in.IsShort(); });
}

bool CGameDefinitions::ReadWeapons(CBinaryReader& in, int32_t version, int32_t count) {
    return ReadTable(
        m_weapons, count, [&](bool stored) { return MakeWeapon(stored); },
        [&](WeaponDef& weapon) {
            weapon.Load(in, version);
            return !in.IsShort();
        });
}

bool CGameDefinitions::ReadUpgrades(CBinaryReader& in, int32_t count) {
    return ReadTable(
        m_upgrades, count, [](bool) { return DefinitionPtr<Upgrade>(new Upgrade()); },
        [&](Upgrade& upgrade) {
            upgrade.Load(in);
            return !in.IsShort();
        });
}
