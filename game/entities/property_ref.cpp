/*
 * Turns a stored property reference into the object it reaches, then copies out a slot or looks up
 * a property by name. RuleFor translates the target kind into a search, and Resolve runs that
 * search over the systems, the entities or a player's equipment. When a search by kind finds
 * nothing, a temporary object is constructed to answer in its place, and the Target that holds it
 * deletes it when it goes out of scope. Variables bypass Resolve and are read from the variable
 * list. Nothing is cached between calls.
 */
#include "game/entities/property_ref.h"

#include <memory>
#include <optional>

#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/level/level_object_lookup.h"
#include "game/kinds/player.h"
#include "game/systems/system_manager.h"
#include "game/definitions/variable_list.h"

namespace {

// Which search answers a reference. Resolve returns an empty target for Variable, so the callers
// deal with that class before they resolve.
enum class TargetClass { Nothing, ByUID, System, Entity, Weapon, Shield, Variable };

constexpr int32_t kWeaponEntityKind = KindNumber(EntityKind::Weapon);
constexpr int32_t kShieldEntityKind = KindNumber(EntityKind::Shield);

// One search and its arguments. Fields that a rule leaves out keep their defaults, and playerIndex
// counts from 0, so Player4Weapon carries 3 for player number 4.
struct TargetRule {
    TargetClass targetClass = TargetClass::Nothing;
    int32_t number = 0;       // the system type or the entity kind searched
    int32_t playerIndex = 0;  // whose weapon or shield, as the entity search takes it
};

// Target kinds and system types are separate numberings: Timer is target kind 7 but system type
// 11, and Sound is 11 but type 9. A new target kind needs a case here, or references to it reach
// nothing.
TargetRule RuleFor(PropertyTargetKind kind) {
    using K = PropertyTargetKind;
    using C = TargetClass;
    switch (kind) {
        case K::ByUID: return {C::ByUID};
        case K::GameVariables: return {C::System, 0};
        case K::NPCGenerator: return {C::System, 2};
        case K::NPCFormation:
        case K::NPCFormationSecond: return {C::System, 3};
        case K::Spline: return {C::System, 5};
        case K::Line: return {C::System, 6};
        case K::Trigger: return {C::System, 7};
        case K::Position: return {C::System, 8};
        case K::Sound: return {C::System, 9};
        case K::Timer: return {C::System, 11};
        case K::Checkpoint: return {C::System, 12};
        case K::Entity: return {C::Entity, 0};
        case K::Player: return {C::Entity, KindNumber(EntityKind::Player)};
        case K::NPC: return {C::Entity, 2};
        case K::Bullet: return {C::Entity, 4};
        case K::ParticleEmitter: return {C::Entity, 5};
        case K::PlayerWeapon:
        case K::Player1Weapon: return {C::Weapon, kWeaponEntityKind, 0};
        case K::Player2Weapon: return {C::Weapon, kWeaponEntityKind, 1};
        case K::Player3Weapon: return {C::Weapon, kWeaponEntityKind, 2};
        case K::Player4Weapon: return {C::Weapon, kWeaponEntityKind, 3};
        case K::PlayerShield: return {C::Shield, kShieldEntityKind, 0};
        case K::Player2Shield: return {C::Shield, kShieldEntityKind, 1};
        case K::Player3Shield: return {C::Shield, kShieldEntityKind, 2};
        case K::Player4Shield: return {C::Shield, kShieldEntityKind, 3};
        case K::Variable: return {C::Variable};
    }
    // A number read from storage need not be an enumerator; 19, for example, matches no case and
    // becomes Nothing.
    return {};
}

// Level nodes have their own numbering: node kind 5 becomes NPCGenerator, which RuleFor turns into
// system type 2. A node of another kind makes the reference reach nothing.
std::optional<PropertyTargetKind> KindOfLevelNode(int32_t nodeKind) {
    switch (nodeKind) {
        case 2: return PropertyTargetKind::Player;
        case 3: return PropertyTargetKind::NPC;
        case 4: return PropertyTargetKind::Entity;
        case 5: return PropertyTargetKind::NPCGenerator;
        case 6: return PropertyTargetKind::ParticleEmitter;
        default: return std::nullopt;
    }
}

// Map elements are numbered differently again: element kind 3 is the generator here, while node
// kind 3 is an NPC.
std::optional<PropertyTargetKind> KindOfMapElement(int32_t elementKind) {
    switch (elementKind) {
        case 3: return PropertyTargetKind::NPCGenerator;
        case 4: return PropertyTargetKind::Spline;
        case 5: return PropertyTargetKind::NPCFormationSecond;
        case 7: return PropertyTargetKind::Trigger;
        case 8: return PropertyTargetKind::Position;
        case 9: return PropertyTargetKind::Sound;
        case 11: return PropertyTargetKind::Timer;
        case 12: return PropertyTargetKind::Checkpoint;
        default: return std::nullopt;
    }
}

bool IsSet(int32_t uid) {
    return uid != kNoUID;
}

// The self and other placeholders, -2 and -3, count as unset, so such a reference goes on to the
// search by kind instead of looking for an entity with a negative UID.
bool IsEntityUIDSet(int32_t uid) {
    return uid != kNoUID && uid != kSelfEntityUID && uid != kOtherEntityUID;
}

// Cleanup must run while the object is still whole, so it comes before the delete, as in the
// entity manager's own destruction.
struct CleanupAndDelete {
    void operator()(CEntity* entity) const {
        entity->Cleanup();
        delete entity;
    }
    void operator()(CSystem* system) const {
        system->Cleanup();
        delete system;
    }
};

// The object a reference reaches. One made because no object of the kind exists is held
// by no manager and is cleaned up and deleted with the target.
class Target {
public:
    Target() = default;
    explicit Target(const CGameObject* live) : m_object(live) {}
    // The object pointer is read before release empties the argument. That holds because m_object
    // is declared before the owning pointers, and members are initialised in order of declaration;
    // moving it below them would leave it null.
    explicit Target(std::unique_ptr<CEntity> temporary)
        : m_object(temporary.get()), m_temporaryEntity(temporary.release()) {}
    explicit Target(std::unique_ptr<CSystem> temporary)
        : m_object(temporary.get()), m_temporarySystem(temporary.release()) {}

    const CGameObject* Object() const { return m_object; }
    bool IsTemporary() const { return m_temporaryEntity || m_temporarySystem; }

private:
    const CGameObject* m_object = nullptr;
    std::unique_ptr<CEntity, CleanupAndDelete> m_temporaryEntity;
    std::unique_ptr<CSystem, CleanupAndDelete> m_temporarySystem;
};

// Declared ahead because ResolveByUID and Resolve call each other.
Target Resolve(const PropertyRef& ref, PropertyTargetKind kind);

Target ResolveSystemKind(const PropertyRef& ref, int32_t type) {
    const CSystemManager* systems = g_pSystemManager;
    if (!systems) return {};
    // A set UID settles the search: if no system has it, the target is empty and neither the first
    // of the type nor a temporary stands in.
    if (IsSet(ref.systemUID)) return Target(systems->FindSystem(ref.systemUID));
    if (const CSystem* first = systems->FindSystemByType(type, false)) return Target(first);
    return Target(systems->ConstructSystem(type));
}

Target ResolveEntityKind(const PropertyRef& ref, int32_t kind) {
    const CEntityManager* entities = g_pEntityManager;
    if (!entities) return {};
    // By UID only an active entity is found, whereas the search by kind below also accepts
    // inactive ones.
    if (IsEntityUIDSet(ref.entityUID)) return Target(entities->FindEntityByUID(ref.entityUID, false));
    if (const CEntity* first = entities->FindEntityOfKind(kind, true, 0)) return Target(first);
    return Target(entities->ConstructEntity(kind));
}

// The weapon or shield of the player the rule names, when that player is in play and has one.
const CEntity* PlayersEquipment(const CEntityManager& entities, const TargetRule& rule) {
    // The manager adds 1 to the index, so index 2 looks for player number 3.
    const CEntity* player = entities.FindEntityOfKind(KindNumber(EntityKind::Player), false, rule.playerIndex);
    // The search with index 0 also takes a disabled player; equipment counts only from one
    // that is enabled.
    if (!player || !player->IsEnabled()) return nullptr;
    if (rule.targetClass == TargetClass::Shield) {
        const Player* owner = dynamic_cast<const Player*>(player);
        return owner ? owner->GetShield() : nullptr;
    }
    // The lowest filled slot wins: with slots 0 and 1 empty and 2 filled, the weapon in slot 2 is
    // taken.
    for (int32_t slot = 0; slot < kEntityWeaponSlots; ++slot) {
        if (const CEntity* weapon = player->GetWeapon(slot)) return weapon;
    }
    return nullptr;
}

// An explicit entity UID takes precedence over the player's equipment. Without one, a player who
// is absent or carries nothing leads to the first weapon or shield entity of any owner, and
// failing that to a temporary.
Target ResolveEquipment(const PropertyRef& ref, const TargetRule& rule) {
    if (g_pEntityManager && !IsEntityUIDSet(ref.entityUID)) {
        if (const CEntity* equipment = PlayersEquipment(*g_pEntityManager, rule)) return Target(equipment);
    }
    return ResolveEntityKind(ref, rule.number);
}

std::optional<PropertyTargetKind> KindOfPlacedObject(const PropertyRef& ref) {
    const LevelObjectLookup* level = g_pCurrentLevelObjects;
    // A set level node UID decides alone; the map element is not tried even when the node is not
    // found.
    if (IsSet(ref.levelNodeUID)) {
        std::optional<int32_t> nodeKind = level ? level->FindLevelNodeKind(ref.levelNodeUID) : std::nullopt;
        return nodeKind ? KindOfLevelNode(*nodeKind) : std::nullopt;
    }
    if (IsSet(ref.mapElementUID)) {
        std::optional<int32_t> elementKind = level ? level->FindMapElementKind(ref.mapElementUID) : std::nullopt;
        return elementKind ? KindOfMapElement(*elementKind) : std::nullopt;
    }
    return std::nullopt;
}

// Here a UID that finds nothing falls through to the next one, in the order system, entity, placed
// object.
Target ResolveByUID(const PropertyRef& ref) {
    if (g_pSystemManager && IsSet(ref.systemUID)) {
        if (const CSystem* system = g_pSystemManager->FindSystem(ref.systemUID)) return Target(system);
    }
    if (g_pEntityManager && IsEntityUIDSet(ref.entityUID)) {
        if (const CEntity* entity = g_pEntityManager->FindEntityByUID(ref.entityUID, false)) return Target(entity);
    }
    // A placed object's kind never leads back here.
    std::optional<PropertyTargetKind> placedKind = KindOfPlacedObject(ref);
    // The same UIDs go along. Node kind 3 with no entity UID leads to the first NPC, but an entity
    // UID that failed above is searched again and fails again.
    return placedKind ? Resolve(ref, *placedKind) : Target();
}

Target Resolve(const PropertyRef& ref, PropertyTargetKind kind) {
    TargetRule rule = RuleFor(kind);
    switch (rule.targetClass) {
        case TargetClass::ByUID: return ResolveByUID(ref);
        case TargetClass::System: return ResolveSystemKind(ref, rule.number);
        case TargetClass::Entity: return ResolveEntityKind(ref, rule.number);
        case TargetClass::Weapon:
        case TargetClass::Shield: return ResolveEquipment(ref, rule);
        case TargetClass::Variable:
        case TargetClass::Nothing: break;
    }
    return {};
}

}  // namespace

bool PropertyRef::Read(CBinaryReader& in) {
    // Reading into a local and assigning only after the check keeps a short read from leaving half
    // a record in the reference.
    PropertyRef stored;
    int32_t kind = 0;
    in.ReadInt32(stored.propertyIndex);
    in.ReadInt32(stored.entityUID);
    in.ReadInt32(stored.systemUID);
    in.ReadInt32(stored.levelNodeUID);
    in.ReadInt32(stored.mapElementUID);
    in.ReadInt32(kind);
    if (in.IsShort()) return false;
    stored.targetKind = static_cast<PropertyTargetKind>(kind);
    *this = stored;
    return true;
}

PropertySlot PropertyRef::GetValue() const {
    if (RuleFor(targetKind).targetClass == TargetClass::Variable) {
        const Variable* variable = g_pVariableList ? g_pVariableList->FindVariable(propertyIndex) : nullptr;
        return variable ? variable->slot : PropertySlot::Empty();
    }
    // The target must stay a named local: the slot pointer below leads into the object's table,
    // which a temporary takes with it when it is deleted.
    Target target = Resolve(*this, targetKind);
    const PropertySlot* slot = target.Object() ? target.Object()->GetProperty(propertyIndex) : nullptr;
    if (!slot) return PropertySlot::Empty();
    PropertySlot copy = *slot;
    // A temporary object is deleted before the caller could read through its fields; values
    // it only points at stay.
    if (target.IsTemporary() && target.Object()->OwnsPropertyValues()) copy.value = nullptr;
    return copy;
}

int32_t PropertyRef::FindPropertyIndex(const char16_t* name) const {
    TargetRule rule = RuleFor(targetKind);
    if (rule.targetClass == TargetClass::Variable) return propertyIndex;
    // Answered before resolving, so no temporary shield is constructed just to be discarded.
    if (rule.targetClass == TargetClass::Shield) return -1;
    Target target = Resolve(*this, targetKind);
    return target.Object() ? target.Object()->FindProperty(name) : -1;
}

// ByUID, the default, counts as a kind, so this is false only for numbers outside the enumeration.
bool PropertyRef::NamesAKind() const { return RuleFor(targetKind).targetClass != TargetClass::Nothing; }

// Not the plain opposite of FindPropertyIndex, whose -1 also covers a reference that reaches
// nothing; that case gives false here.
bool PropertyRef::ReachedObjectLacks(const char16_t* name) const {
    const TargetClass targetClass = RuleFor(targetKind).targetClass;
    if (targetClass == TargetClass::Variable || targetClass == TargetClass::Shield) return false;
    Target target = Resolve(*this, targetKind);
    return target.Object() && target.Object()->FindProperty(name) < 0;
}
