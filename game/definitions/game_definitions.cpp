/*
 * Fills the definition tables and answers lookups by UID or by position. Reset empties the tables,
 * makes a default player, NPC, weapon and bullet, and then has Load read records over them, so
 * lookups have an entry 0 to fall back on. Load reserves the arena and calls the Make functions,
 * which can place NPCs, weapons and bullets there and make the rest alone. The arena may be
 * released only once no table holds an object in it.
 */
#include "game/definitions/game_definitions.h"

#include <algorithm>
#include <new>

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity_action.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

constexpr int32_t kDefaultPlayerUid = 2;
constexpr int32_t kDefaultNPCUid = 3;
constexpr int32_t kDefaultWeaponUid = 4;
constexpr int32_t kDefaultBulletUid = 5;
constexpr int32_t kDefaultStoredValue = 10;

constexpr int32_t Action(EntityAction action) { return static_cast<int32_t>(action); }

template <typename T, size_t N>
void Empty(DefinitionTable<T, N>& table) {
    // Goes through all entries, not only the counted ones: entry 0 can still hold a default while
    // the count is 0.
    for (DefinitionPtr<T>& entry : table.entries) entry.reset();
    table.count = 0;
}

// The first counted entry whose key matches, else the line and entry 0.
// The table's line, with the file the definitions were read from (or sought in) after it.
void LogMissing(const char16_t* message, int32_t key, const std::u16string& file) {
    if (!g_pErrorLog) return;
    const std::u16string line = os::FormatWide(message, key);
    g_pErrorLog->LogError(u"%s (%s)", line.c_str(), os::PrintableName(file).c_str());
}

// Searches the counted front only and skips null entries, so of two entries with one key the
// earlier is found. With UIDs 4 and 7 counted, key 9 logs the line and gives the entry with UID 4.
// With count 0 the loop does nothing, yet entry 0 is still returned.
template <typename T, size_t N, typename KeyOf>
T* Find(const DefinitionTable<T, N>& table, int32_t key, KeyOf keyOf, const char16_t* message,
        const std::u16string& file) {
    for (int32_t i = 0; i < table.count; ++i) {
        if (table.entries[i] && keyOf(*table.entries[i]) == key) return table.entries[i].get();
    }
    LogMissing(message, key, file);
    return table.entries[0].get();
}

// A bad position gives 0, not entry 0's UID. With count 3, positions 0 to 2 can be looked up,
// while -1 and 3 are logged.
template <typename T, size_t N>
int32_t UidAt(const DefinitionTable<T, N>& table, int32_t index, const char16_t* message, const std::u16string& file) {
    if (index >= 0 && index < table.count && table.entries[index]) return table.entries[index]->GetUID();
    LogMissing(message, index, file);
    return 0;
}

int32_t UidOf(const CGameObject& object) { return object.GetUID(); }

}  // namespace

CGameDefinitions::CGameDefinitions(const EntityKindTable& kinds) : m_kinds(kinds) {}

// Defined here, where WeaponDef is a complete type, because destroying the tables needs more than
// the header's forward declaration.
CGameDefinitions::~CGameDefinitions() = default;

void CGameDefinitions::DestroyAll() {
    Empty(m_players);
    Empty(m_npcs);
    Empty(m_weapons);
    Empty(m_bullets);
    Empty(m_upgrades);
    Empty(m_shields);
    // Last, because emptying the tables runs destructors on objects that lie in the arena's
    // memory.
    m_arena.Release();
}

void CGameDefinitions::Reset(const std::u16string& path) {
    // Whatever a reload left is destroyed rather than forgotten, so nothing leaks.
    DestroyAll();
    // Before Load, which reads a table's first record into the object already at entry 0; when the
    // file cannot be opened, the defaults stay as they are.
    MakeDefaults();
    Load(path);
}

void CGameDefinitions::MakeDefaults() {
    MakeDefaultPlayer();
    m_npcs.entries[0] = MakeEntity(EntityKind::NPC, false);
    if (CEntity* npc = m_npcs.entries[0].get()) {
        // The name is set through NPC, so an entity of another class from the kind table goes
        // unnamed but still gets its UID.
        if (auto* named = dynamic_cast<NPC*>(npc)) named->SetDefinitionName(u"Default");
        npc->SetUID(kDefaultNPCUid);
        npc->Deactivate();
    }
    DefinitionPtr<WeaponDef> weapon = MakeWeapon(false);
    weapon->SetDefinitionName(u"Default");
    weapon->SetUID(kDefaultWeaponUid);
    weapon->SetControlWord(kFirstButtonEntry, Action(EntityAction::Fire1));
    m_weapons.entries[0] = std::move(weapon);
    MakeDefaultBullet();
    // The default bullet is no live entity, so the weapon normally finds no template here.
    m_weapons.entries[0]->SetBulletId(kDefaultBulletUid);
    // A kind without a constructor leaves entry 0 null, and its count must then be 0.
    for (EntityTable* table : {&m_players, &m_npcs, &m_bullets}) table->count = table->entries[0] ? 1 : 0;
    m_weapons.count = 1;
    m_storedValue = kDefaultStoredValue;
}

void CGameDefinitions::MakeDefaultPlayer() {
    m_players.entries[0] = MakeEntity(EntityKind::Player, false);
    CEntity* player = m_players.entries[0].get();
    if (!player) return;
    player->SetUID(kDefaultPlayerUid);
    player->Deactivate();
    const EntityAction axes[] = {EntityAction::MovePlusX, EntityAction::MoveMinusX, EntityAction::MovePlusY,
                                 EntityAction::MoveMinusY};
    // The position in axes is the control entry: MovePlusX goes to entry 0 and MoveMinusY to entry
    // 3.
    for (int32_t i = 0; i < 4; ++i) player->SetControlWord(i, Action(axes[i]));
    player->SetControlWord(kFirstButtonEntry, Action(EntityAction::Fire1));
}

void CGameDefinitions::MakeDefaultBullet() {
    m_bullets.entries[0] = MakeEntity(EntityKind::Bullet, false);
    auto* bullet = dynamic_cast<Bullet*>(m_bullets.entries[0].get());
    if (!bullet) return;
    bullet->SetDefinitionName(u"Default");
    if (g_pEntityLibrary && g_pEntityLibrary->GetTemplateCount() > 0) {
        const int32_t flagged = g_pEntityLibrary->FindFirstFlaggedTemplate();
        // A negative result means that no template is flagged; the first template's id serves
        // then.
        bullet->SetTemplateId(flagged >= 0 ? flagged : g_pEntityLibrary->GetTemplateAt(0, true).m_id);
    }
    bullet->SetUID(kDefaultBulletUid);
    bullet->Deactivate();
}

template <typename Base, typename Kind>
DefinitionPtr<Base> CGameDefinitions::MakeInArena() {
    // The deleter's true has the object destroyed in place, its memory going back with the arena.
    return DefinitionPtr<Base>(::new (m_arena.Allocate(sizeof(Kind), alignof(Kind))) Kind, DestroyInArenaOrDelete{true});
}

// Another constructor may make another class, so its entity is made alone.
DefinitionPtr<CEntity> CGameDefinitions::MakeEntity(EntityKind kind, bool inArena) {
    const KindConstructor<CEntity> make = m_kinds[KindNumber(kind)];
    if (!make) return nullptr;
    DefinitionPtr<CEntity> entity;
    // The constructor is compared, not just the kind, because the arena's room is worked out from
    // the sizes of NPC and Bullet.
    if (inArena && make == &ConstructKind<CEntity, NPC>) {
        entity = MakeInArena<CEntity, NPC>();
    } else if (inArena && make == &ConstructKind<CEntity, Bullet>) {
        entity = MakeInArena<CEntity, Bullet>();
    } else {
        entity.reset(make().release());
    }
    entity->SetKind(KindNumber(kind));
    return entity;
}

DefinitionPtr<WeaponDef> CGameDefinitions::MakeWeapon(bool inArena) {
    return inArena ? MakeInArena<WeaponDef, WeaponDef>() : DefinitionPtr<WeaponDef>(new WeaponDef);
}

void CGameDefinitions::ReserveArena(int32_t npcs, int32_t weapons, int32_t bullets) {
    // A count above the table's 128 entries reserves for 128 only, since ReadTable asks for its
    // scratch object outside the arena; a negative count reserves nothing. So 500 bullets take the
    // room of 128.
    const auto kept = [](int32_t count, size_t bytes) {
        return static_cast<size_t>(std::clamp(count, 0, static_cast<int32_t>(kTableEntries))) * bytes;
    };
    // Each object may need its alignment's room before it.
    m_arena.Reserve(kept(npcs, sizeof(NPC) + alignof(NPC)) + kept(weapons, sizeof(WeaponDef) + alignof(WeaponDef)) +
                        kept(bullets, sizeof(Bullet) + alignof(Bullet)),
                    alignof(Bullet));
}

// The cast gives null when entry 0 is null or the entity found is not a Player.
Player* CGameDefinitions::FindPlayer(int32_t uid) const {
    return dynamic_cast<Player*>(Find(m_players, uid, UidOf, u"Couldn't find Player %d.  Using default.", m_file));
}

CEntity* CGameDefinitions::FindNPC(int32_t uid) const {
    return Find(m_npcs, uid, UidOf, u"Couldn't find NPC %d.  Using default.", m_file);
}

WeaponDef* CGameDefinitions::FindWeapon(int32_t uid) const {
    return Find(m_weapons, uid, UidOf, u"Couldn't find Weapon %d.  Using default.", m_file);
}

Bullet* CGameDefinitions::FindBullet(int32_t uid) const {
    return dynamic_cast<Bullet*>(Find(m_bullets, uid, UidOf, u"Couldn't find Bullet %d.  Using default.", m_file));
}

Shield* CGameDefinitions::FindShield(int32_t uid) const {
    return dynamic_cast<Shield*>(Find(m_shields, uid, UidOf, u"Couldn't find Shield %d.  Using default.", m_file));
}

const Upgrade* CGameDefinitions::FindUpgrade(int32_t id) const {
    return Find(
        m_upgrades, id, [](const Upgrade& upgrade) { return upgrade.id; },
        u"Couldn't find Upgrade %d.  Using default.", m_file);
}

int32_t CGameDefinitions::GetWeaponIdAt(int32_t index) const {
    return UidAt(m_weapons, index, u"Weapon %d is out of range.  Using default.", m_file);
}

int32_t CGameDefinitions::GetBulletIdAt(int32_t index) const {
    return UidAt(m_bullets, index, u"Bullet %d is out of range.  Using default.", m_file);
}
