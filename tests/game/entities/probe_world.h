#pragma once
// Small real entity and system kinds, a level with placed nodes and map elements, and a
// variable table, installed as the game's globals for the length of a test.
//
// Every probe's property 0 is named after its kind and points at its own marker field, so
// a resolved slot shows which object it came from; property 1 is "Health" on entities and
// "Enabled" on systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/definitions/variable_list.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/level/level_object_lookup.h"
#include "game/systems/system_manager.h"
#include "platform/os/debugger_output.h"

namespace probe {

// Probes alive and clean-ups run, so a test sees what became of a temporary object.
struct Census {
    static inline int alive = 0;
    static inline int cleanups = 0;
};

inline const char16_t* EntityLabel(int32_t kind) {
    static const char16_t* const labels[kEntityKindCount] = {u"Scenery", u"Player", u"NPC",     u"Weapon",
                                                             u"Bullet",  u"Emitter", u"Object", u"Shield"};
    return labels[kind];
}

inline const char16_t* SystemLabel(int32_t type) {
    static const char16_t* const labels[kSystemTypeCount] = {
        u"GameVariables", u"WeaponDef", u"NPCGenerator", u"NPCFormation", u"ParticleDefSystem", u"Spline", u"Line",
        u"Trigger",       u"Position",  u"Sound",        u"Particle",     u"Timer",             u"Checkpoint"};
    return labels[type];
}

template <typename Base, int32_t Kind>
class Entity : public Base {
public:
    Entity() {
        ++Census::alive;
        Entity::RegisterProperties();
    }
    Entity(const Entity&) = delete;
    ~Entity() override { --Census::alive; }

    // Only the probe's own two, so that indexes 0 and 1 tell the probes apart.
    void AddProperties() override {
        this->AddProperty(0, EntityLabel(Kind), &marker, DataType::Int);
        this->AddProperty(0, u"Health", &health, DataType::Int);
    }
    void Cleanup() override { ++Census::cleanups; }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void RenderModel() override { ++drawn.models; }
    void RenderSprite() override { ++drawn.sprites; }
    void RenderEffects() override { ++drawn.effects; }

    Entity& Place(int32_t uid, bool active = true, bool enabled = true) {
        this->SetUID(uid);
        active ? this->Activate() : this->Deactivate();
        this->m_enabled = enabled ? 1 : 0;
        return *this;
    }
    Entity& Arm(int32_t slot, CEntity* weapon) {
        this->SetWeaponInSlot(slot, weapon);
        return *this;
    }

    int32_t marker = Kind;
    int32_t health = 100;
    int32_t updates = 0;
    struct {
        int32_t models = 0, sprites = 0, effects = 0;
    } drawn;
    std::function<void(Entity&)> onUpdate;
};

class PlayerEntity : public Entity<Player, 1> {
public:
    PlayerEntity& SetNumber(int32_t number) {
        m_playerNumber = number;
        return *this;
    }
    PlayerEntity& GiveShield(CEntity* shield) {
        m_shield = shield;
        return *this;
    }
    PlayerEntity& Invulnerable(float seconds) {
        m_invulnerabilityLeft = seconds;
        return *this;
    }
    PlayerEntity& ScoreMultiplier(float multiplier) {
        m_scoreMultiplier = multiplier;
        return *this;
    }
};

using Scenery = Entity<CEntity, 0>;
using NPC = Entity<CEntity, 2>;
using Weapon = Entity<CEntity, 3>;
using Bullet = Entity<CEntity, 4>;
using Emitter = Entity<CEntity, 5>;
using Shield = Entity<CEntity, 7>;

template <int32_t Type>
class System : public CSystem {
public:
    System() {
        ++Census::alive;
        AddProperty(0, SystemLabel(Type), &marker, DataType::Int);
        AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    }
    System(const System&) = delete;
    ~System() override { --Census::alive; }
    void Cleanup() override {
        ++Census::cleanups;
        CSystem::Cleanup();
    }

    int32_t marker = Type;
};

inline EntityKindTable EntityKinds() {
    return {&ConstructKind<CEntity, Scenery>, &ConstructKind<CEntity, PlayerEntity>, &ConstructKind<CEntity, NPC>,
            &ConstructKind<CEntity, Weapon>,  &ConstructKind<CEntity, Bullet>,       &ConstructKind<CEntity, Emitter>,
            nullptr,                          &ConstructKind<CEntity, Shield>};
}

template <int32_t... Types>
SystemKindTable SystemKindsOf(std::integer_sequence<int32_t, Types...>) {
    return {&ConstructKind<CSystem, System<Types>>...};
}

inline SystemKindTable SystemKinds() {
    return SystemKindsOf(std::make_integer_sequence<int32_t, kSystemTypeCount>());
}

class Level : public LevelObjectLookup {
public:
    std::optional<int32_t> FindLevelNodeKind(int32_t uid) const override { return Find(nodes, uid); }
    std::optional<int32_t> FindMapElementKind(int32_t uid) const override { return Find(elements, uid); }

    std::map<int32_t, int32_t> nodes;     // UID to node kind
    std::map<int32_t, int32_t> elements;  // UID to element kind

private:
    static std::optional<int32_t> Find(const std::map<int32_t, int32_t>& kinds, int32_t uid) {
        auto found = kinds.find(uid);
        return found == kinds.end() ? std::nullopt : std::optional<int32_t>(found->second);
    }
};

class Variables : public CVariableList {
public:
    Variable& Add(int32_t id, std::u16string_view name) {
        Variable& variable = m_variables.emplace_back();
        variable.id = id;
        variable.slot.tag = 0;
        std::copy(name.begin(), name.end(), variable.slot.name);
        variable.slot.value = &variable.intValue;
        variable.slot.maximum = 99999.0f;
        variable.slot.dataType = DataType::Int;
        return variable;
    }
};

// The managers, the current level and the variables as the game's globals; the system
// log's lines captured.
class World : public ::testing::Test {
protected:
    void SetUp() override {
        Census::alive = 0;
        Census::cleanups = 0;
        os::SetDebuggerOutputSink([this](std::string_view text) { log += text; });
        g_pEntityManager = &entities;
        g_pSystemManager = &systems;
        g_pVariableList = &variables;
        g_pCurrentLevelObjects = &level;
    }
    void TearDown() override {
        ResetGameGlobals();
        os::SetDebuggerOutputSink({});
    }

    template <typename Kind>
    Kind& Create(int32_t kind) {
        CEntity* entity = entities.CreateEntity(kind);
        EXPECT_NE(entity, nullptr);
        return static_cast<Kind&>(*entity);
    }
    template <int32_t Type>
    System<Type>& CreateSystem(int32_t uid) {
        CSystem* system = systems.CreateSystem(Type);
        EXPECT_NE(system, nullptr);
        system->SetUID(uid);
        return static_cast<System<Type>&>(*system);
    }

    // The occupied entity slots, in order, up to the first index past the list.
    std::vector<CEntity*> EntitySlots(int32_t upTo = 64) const {
        std::vector<CEntity*> slots;
        for (int32_t i = 0; i < upTo; ++i) slots.push_back(entities.GetEntity(i));
        return slots;
    }

    CEntityManager entities{EntityKinds()};
    CSystemManager systems{SystemKinds()};
    Level level;
    Variables variables;
    std::string log;
};

}  // namespace probe
