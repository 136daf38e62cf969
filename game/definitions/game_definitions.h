#pragma once
// The game's definitions: players, NPCs, weapons, bullets, upgrades and shields as the project's
// definition file holds them. A definition never plays itself; level preparation copies it, and
// every lookup falls back to the first entry of its table so that a project whose data names a
// missing definition still plays.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "basics/arena.h"
#include "game/definitions/upgrade.h"
#include "game/entities/entity_manager.h"

class Bullet;
class CBinaryReader;
class Player;
class Shield;
class WeaponDef;

// A definition made in the definitions' arena is destroyed in place; one made alone is deleted.
template <typename T>
using DefinitionPtr = std::unique_ptr<T, DestroyInArenaOrDelete>;

template <typename T, size_t Capacity>
struct DefinitionTable {
    static constexpr int32_t kCapacity = static_cast<int32_t>(Capacity);
    std::array<DefinitionPtr<T>, Capacity> entries;
    int32_t count = 0;  // the valid entries at the front
};

class CGameDefinitions : public UpgradeSource {
public:
    static constexpr size_t kTableEntries = 128;
    static constexpr size_t kUpgradeEntries = 64;

    // The entity kinds make the player, NPC, bullet and shield definitions.
    explicit CGameDefinitions(const EntityKindTable& kinds);
    CGameDefinitions(const CGameDefinitions&) = delete;
    CGameDefinitions& operator=(const CGameDefinitions&) = delete;
    ~CGameDefinitions() override;

    // Every definition destroyed, every count 0; the stored value stays.
    void DestroyAll();
    // What the definitions held is destroyed, the four defaults are made, then Load.
    void Reset(const std::u16string& path);
    // The definition file at the path, which the project load chooses. Without a file the
    // definitions keep what they hold.
    void Load(const std::u16string& path);

    // The first counted entry with the UID; otherwise the table's line in the error log, with
    // the file the definitions came from after it, and entry 0, which may be null.
    Player* FindPlayer(int32_t uid) const;
    CEntity* FindNPC(int32_t uid) const;
    WeaponDef* FindWeapon(int32_t uid) const;
    Bullet* FindBullet(int32_t uid) const;
    Shield* FindShield(int32_t uid) const;
    const Upgrade* FindUpgrade(int32_t id) const override;
    const Player* FindPlayerDefinition(int32_t uid) const override { return FindPlayer(uid); }

    // The UID at a table position, for choosers; 0 with the out-of-range line for a position
    // outside the count or an empty entry.
    int32_t GetWeaponIdAt(int32_t index) const;
    int32_t GetBulletIdAt(int32_t index) const;

    int32_t GetStoredValue() const { return m_storedValue; }
    int32_t GetPlayerCount() const { return m_players.count; }
    int32_t GetNPCCount() const { return m_npcs.count; }
    int32_t GetWeaponCount() const { return m_weapons.count; }
    int32_t GetBulletCount() const { return m_bullets.count; }
    int32_t GetUpgradeCount() const { return m_upgrades.count; }
    int32_t GetShieldCount() const { return m_shields.count; }

private:
    using EntityTable = DefinitionTable<CEntity, kTableEntries>;

    void MakeDefaults();
    void MakeDefaultPlayer();
    void MakeDefaultBullet();
    // The body after the header; false when a record could not be read, which leaves the rest
    // of the file unread.
    bool ReadBody(CBinaryReader& in, int32_t version);
    bool ReadEntities(CBinaryReader& in, int32_t version, EntityTable& table, EntityKind kind, int32_t count);
    bool ReadWeapons(CBinaryReader& in, int32_t version, int32_t count);
    bool ReadUpgrades(CBinaryReader& in, int32_t count);
    // Room in the arena for the NPCs, weapons and bullets of the counts that the tables keep.
    void ReserveArena(int32_t npcs, int32_t weapons, int32_t bullets);
    // In the arena when asked and the kind's constructor is the game's own NPC or bullet class.
    DefinitionPtr<CEntity> MakeEntity(EntityKind kind, bool inArena);
    DefinitionPtr<WeaponDef> MakeWeapon(bool inArena);
    template <typename Base, typename Kind>
    DefinitionPtr<Base> MakeInArena();

    EntityKindTable m_kinds;
    // The records read are made here, a block for a file rather than one for each record.
    // Declared before the tables, so that it outlives what they hold.
    Arena m_arena;
    // The file Load read, or sought when there was none.
    std::u16string m_file;
    int32_t m_storedValue = 0;
    EntityTable m_players;
    EntityTable m_npcs;
    DefinitionTable<WeaponDef, kTableEntries> m_weapons;
    EntityTable m_bullets;
    DefinitionTable<Upgrade, kUpgradeEntries> m_upgrades;
    EntityTable m_shields;
};
