#pragma once
// A reference to one property of one object, or of the first object of a kind, by an index
// and UIDs that survive saving and loading. It holds no pointer: every use resolves it afresh.
#include <cstddef>
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "game/entities/property_slot.h"

constexpr int32_t kNoUID = -1;
// Behaviour references use these as the entity UID of the entity that runs the behaviour
// and of the other entity of the event; a reference resolves them as no entity UID.
constexpr int32_t kSelfEntityUID = -2;
constexpr int32_t kOtherEntityUID = -3;

// What a reference whose UIDs do not name its object reaches. Other values reach nothing.
enum class PropertyTargetKind : int32_t {
    ByUID = 0,  // a system, else an entity, else a level node, else a map element
    GameVariables = 1,
    NPCGenerator = 2,
    NPCFormation = 3,
    Spline = 4,
    Line = 5,
    Trigger = 6,
    Timer = 7,
    Checkpoint = 8,
    NPCFormationSecond = 9,
    Position = 10,
    Sound = 11,
    Player = 12,  // player number 1
    NPC = 13,
    PlayerWeapon = 14,  // of player 1
    PlayerShield = 15,  // of player 1
    Bullet = 16,
    Entity = 17,  // a plain entity
    ParticleEmitter = 18,
    Variable = 25,  // the variable whose id is the property index
    Player2Weapon = 26,
    Player3Weapon = 27,
    Player4Weapon = 28,
    Player1Weapon = 29,
    Player2Shield = 30,
    Player3Shield = 31,
    Player4Shield = 32,
};

constexpr size_t kPropertyRefBytes = 24;

struct PropertyRef {
    int32_t propertyIndex = -1;  // for a variable target: the variable id
    int32_t entityUID = kNoUID;
    int32_t systemUID = kNoUID;
    int32_t levelNodeUID = kNoUID;
    int32_t mapElementUID = kNoUID;
    PropertyTargetKind targetKind = PropertyTargetKind::ByUID;

    // The stored record: the six fields in this order, 24 bytes. False on a short read,
    // which leaves the reference as it was.
    bool Read(CBinaryReader& in);

    // A copy of the referenced slot; the empty slot (an int with no value) when the
    // reference reaches nothing. An object made only to answer the call is gone when it
    // returns, so its slot comes back with its layout and no value, unless the value is
    // state the object only points at (the game variables).
    PropertySlot GetValue() const;

    // The index of the named property on the object the reference reaches, -1 when it
    // reaches nothing or the object has no such property; a variable target answers its
    // stored index and a shield target -1.
    int32_t FindPropertyIndex(const char16_t* name) const;

    // Whether the target kind is one of the kinds above.
    bool NamesAKind() const;
    // Whether the reference reaches an object that has no property of that name; false for a
    // variable or shield target, which are not looked up by name.
    bool ReachedObjectLacks(const char16_t* name) const;
};
