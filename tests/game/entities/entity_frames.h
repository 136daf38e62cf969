/*
 * Gives tests a fixed clock and recorders in place of the game's own state and log. EntityFrames
 * installs the clock and points the game's globals at its recorders before a test body runs.
 * Driven opens up fields of the entity and notes its effect plays before passing them on, so the
 * real behaviour still happens. PhysicsWorld supplies actors for entities that need a body and
 * keeps ownership of them.
 */
#pragma once
// Entities driven frame by frame at the game's fixed frame time, with the game state and event
// log that their actions and damage reach, and an entity that shows its fields and records the
// event effects it plays.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "basics/frame_time.h"
#include "game/entities/entity.h"
#include "game/entities/entity_action.h"
#include "game/event_log_link.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/kinds/bullet.h"
#include "platform/os/text.h"
#include "platform/physics/actor.h"
#include "platform/physics/scene.h"
#include "platform/physics/sdk.h"
#include "tests/game/entities/probe_world.h"

namespace frames {

// Expected ages are given in multiples of this; six frames, for example, are 0.1 s.
constexpr float kFrameTime = 1.0f / 60.0f;

// The using declarations make members of the base class public here, so tests can set up a state
// directly and read the outcome.
class Driven : public CEntity {
public:
    using CEntity::m_acceleration;
    using CEntity::m_additiveForwardVelocity;
    using CEntity::m_additiveVelocity;
    using CEntity::m_angularAcceleration;
    using CEntity::m_angularBraking;
    using CEntity::m_angularVelocity;
    using CEntity::m_attachmentFlags;
    using CEntity::m_bankAngles;
    using CEntity::m_brake;
    using CEntity::m_chainTime;
    using CEntity::m_collisionResponse;
    using CEntity::m_controls;
    using CEntity::m_controlOptions;
    using CEntity::m_damping;
    using CEntity::m_forward;
    using CEntity::m_frameFlags;
    using CEntity::m_health;
    using CEntity::m_killScore;
    using CEntity::m_lastChainedTeam;
    using CEntity::m_maximumHealth;
    using CEntity::m_maxSpeed;
    using CEntity::m_minimumTurnSpeed;
    using CEntity::m_movementType;
    using CEntity::m_previousHealth;
    using CEntity::m_removeWhenKilled;
    using CEntity::m_stepInterval;
    using CEntity::m_stepSize;
    using CEntity::m_team;
    using CEntity::m_thrustForces;
    using CEntity::m_thrusting;
    using CEntity::m_trail;
    using CEntity::m_trailCount;
    using CEntity::m_turnRate;
    using CEntity::m_stepStartVelocity;

    // Sets just the kind number. The object remains a Driven, so a test with EntityKind::NPC sees
    // what the entity code does for that number and not what a class of its own would add.
    explicit Driven(EntityKind kind = EntityKind::Entity) { SetKind(KindNumber(kind)); }

    void PlayEffect(int32_t event, bool on) override {
        // Recorded before the base class acts, so plays that the base call sets off in turn come
        // later in the list. Plays with off are recorded as well.
        played.emplace_back(event, on);
        CEntity::PlayEffect(event, on);
    }

    // Max Speed in units a second; Acceleration and Brake as the movement type reads them.
    Driven& Moves(MovementType type, float maxSpeed, float acceleration, float brake) {
        m_movementType = static_cast<int32_t>(type);
        m_maxSpeed = maxSpeed;
        m_acceleration = acceleration;
        m_brake = brake;
        // Returns the entity so that further set-up can be chained to the call.
        return *this;
    }

    // The control state of the next frame; this frame's becomes the one before.
    void Controls(const ControlState& next) {
        // The current state must be saved before it is overwritten; in the other order both would
        // hold the new state and no change between frames could be seen.
        m_controls->previous = m_controls->current;
        m_controls->current = next;
    }
    // One button entry's action, the others unused.
    void MapButton(int32_t button, int32_t action) { m_controls->block[kFirstButtonEntry + button] = action; }

    // How often the event was played with on.
    int Count(EntityEvent event, bool on) const {
        int count = 0;
        // Each match adds 1 and each mismatch 0. After on, off, on for one event, counting with on
        // gives 2 and with off gives 1.
        for (const auto& [played_event, played_on] : played)
            count += played_event == EventNumber(event) && played_on == on;
        return count;
    }

    // Plays in the order they came, over the entity's whole life. This class does not clear it, so
    // counts add up over frames unless a test empties it.
    std::vector<std::pair<int32_t, bool>> played;
};

// Sets one button and leaves the rest of the state as ControlState starts out. The index is used
// as it is, so it must lie within the button array.
inline ControlState Buttons(int32_t button, float value) {
    ControlState state;
    state.buttons[button] = value;
    return state;
}

// Fills the first two stick entries, x and then y; further entries keep their starting values.
inline ControlState Stick(float x, float y) {
    ControlState state;
    state.sticks[0] = x;
    state.sticks[1] = y;
    return state;
}

// A shot whose hit tests read its damage and owner.
class Shot : public ::Bullet {
public:
    Shot(float damage, float multiplier, int32_t ownerUID) {
        SetKind(KindNumber(EntityKind::Bullet));
        m_damage = damage;
        m_damageMultiplier = multiplier;
        m_ownerUID = ownerUID;
    }
};

// Stores what the game would have been told to do and carries none of it out: activating an object
// or respawning a player just adds to a list. Tests read the lists afterwards.
class RecordedGameState : public GameState {
public:
    int32_t GetMode() const override { return mode; }
    void SetMode(int32_t next) override {
        mode = next;
        // Changes made through SetMode leave a history, while a test that assigns the mode field
        // directly adds nothing to it.
        modes.push_back(next);
    }
    void SetCompletionFlags(int32_t flags) override { completion = flags; }
    void ActivateObject(int32_t uid) override { switchedOn.push_back(uid); }
    void DeactivateObject(int32_t uid) override { switchedOff.push_back(uid); }
    void RespawnPlayer(Player& player) override { respawned.push_back(&player); }
    BehaviourInstance* GetBehaviour(BehaviourSlot slot) const override { return bindings[SlotNumber(slot)]; }
    void SetSlowMotion(float time, float scale) override {
        slowMotionTime = time;
        slowMotionScale = scale;
    }
    void SetMicroPause(float time) override { microPauseTime = time; }
    // Indexed by slot number and empty at first, so GetBehaviour returns null until a test binds
    // something.
    BehaviourInstance* bindings[kBehaviourSlotCount] = {};

    int32_t mode = ModeNumber(GameMode::Play);
    std::vector<int32_t> modes;
    int32_t completion = 0;
    std::vector<int32_t> switchedOn, switchedOff;
    std::vector<const Player*> respawned;
    float slowMotionTime = 0, slowMotionScale = 1, microPauseTime = 0;
};

// The two lists grow together, so entry i of one belongs to entry i of the other. The text is kept
// as UTF-8 so that it compares with plain string literals.
class RecordedEventLog : public EventLogLink {
public:
    void AddEvent(const char16_t* text, bool timePrefix) override {
        lines.push_back(os::Utf16ToUtf8(text));
        prefixed.push_back(timePrefix);
    }
    std::vector<std::string> lines;
    std::vector<bool> prefixed;
};

class EntityFrames : public probe::World {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the clock and the globals are then set on top of
        // it.
        World::SetUp();
        SetFrameTimeSource([] { return kFrameTime; });
        // The recorders are members of the fixture, which is new for each test, so the globals
        // have to be pointed at them again every time.
        g_pGameState = &gameState;
        g_pEventLog = &eventLog;
    }

    // Runs the step for the given number of frames.
    template <typename Step>
    static void ForFrames(int frames, Step step) {
        // A count of zero or less runs the step not at all.
        for (int i = 0; i < frames; ++i) step();
    }

    RecordedGameState gameState;
    RecordedEventLog eventLog;
};

}  // namespace frames

namespace frames {

// A Bullet scene without gravity whose actors are released with it.
class PhysicsWorld {
public:
    // The scene is created from the SDK, so this relies on sdk being declared before scene:
    // members are initialised in the order of their declaration, not in that of this list.
    PhysicsWorld() : sdk(physics::CreateSDK(physics::kSDKVersion, {})), scene(sdk->CreateScene({{0, 0, 0}})) {}
    // A copy would hold the same pointers and release them a second time.
    PhysicsWorld(const PhysicsWorld&) = delete;
    ~PhysicsWorld() {
        // Actors are released through the scene, so they go before the SDK that the scene came
        // from.
        for (physics::Actor* actor : actors) scene->ReleaseActor(actor);
        physics::ReleaseSDK(sdk);
    }

    // Makes a sphere of radius 1 with a body at the given place. The caller may use the actor but
    // must not release it, since the destructor does that.
    physics::Actor* Ball(const CVector3& at) {
        physics::ActorDesc desc;
        desc.shapes.push_back(physics::SphereShape(1.0f));
        desc.body = physics::BodyDesc{};
        desc.globalPose.translation = {at.x, at.y, at.z};
        actors.push_back(scene->CreateActor(desc));
        return actors.back();
    }

    physics::SDK* sdk;
    physics::Scene* scene;
    std::vector<physics::Actor*> actors;
};

}  // namespace frames
