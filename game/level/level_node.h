#pragma once
// One placed entity of a level: what the runtime entity is made from when the level is
// prepared, with the node's own model, collision model and sprite that the level map draws
// while the node has no entity.
#include <array>
#include <cstdint>

#include "basics/vector3.h"
#include "game/level/node_event_actions.h"

class CModelInfo;
class CSkinnedModel;
class CSprite;
class CSystem;

enum class LevelNodeKind : int32_t { Scenery = 1, Player = 2, NPC = 3, Object = 4, NPCGenerator = 5 };

constexpr int32_t kNodeNameUnits = 24;
constexpr int32_t kNodeWeaponSlots = 8;
constexpr int32_t kNodeStateCount = 4;
constexpr int32_t kStateStepCount = 4;
constexpr int32_t kStateNameUnits = 32;

// An A.I. type and nine parameters whose meaning depends on it; 40 bytes as stored.
struct NodeMovementStep {
    int32_t aiType = 0;
    int32_t parameters[9] = {};
};
static_assert(sizeof(NodeMovementStep) == 40);

struct NodeState {
    char16_t name[kStateNameUnits] = {};
    NodeMovementStep steps[kStateStepCount];
};

struct LevelNodeStates {
    NodeState states[kNodeStateCount];
};
static_assert(sizeof(LevelNodeStates) == 896);

// "Default", "State 1", "State 2", "State 3", every step zero.
LevelNodeStates DefaultLevelNodeStates();

// The node's active area as stored: 16 bytes.
struct ActiveArea {
    int32_t kind = 0;      // 0 none, 2 trigger
    int32_t movement = 0;  // 0 fixed, 1 player relative, 2 camera relative
    int32_t action = 6;    // 0 no action .. 6 stop
    int32_t triggerUID = -1;
};
static_assert(sizeof(ActiveArea) == 16);

struct LevelNode {
    // Defaulted out of line, so that a node made in place (emplace_back()) is not first
    // zero-filled and then given its members' values.
    LevelNode();

    // The event action of an entity event, null past the last; the first makes every event's.
    EventAction* GetEventAction(int32_t eventIndex) { return eventActions.Change(eventIndex); }
    const EventAction* GetEventAction(int32_t eventIndex) const;

    int32_t uid = 0;
    int32_t levelId = 0;
    char16_t name[kNodeNameUnits] = {};
    uint8_t enabled = 1;
    uint8_t hidden = 0;
    int32_t kind = 0;
    CSprite* sprite = nullptr;
    CSkinnedModel* model = nullptr;
    CModelInfo* modelInfo = nullptr;
    CVector3 position{0, 0, 0};
    CVector3 rotation{0, 0, 0};
    CVector3 scale{1, 1, 1};
    CVector3 vectorK{0, 0, 0};
    uint8_t flipX = 0;
    uint8_t flipY = 0;
    CSkinnedModel* collisionModel = nullptr;
    int32_t settingL = 0;
    int32_t modelLoadOption = 0;
    uint8_t hasRuntimeEntity = 0;
    int32_t definition = 0;
    int32_t team = 0;
    std::array<int32_t, kNodeWeaponSlots> weaponDefinitions{};
    std::array<int32_t, kNodeWeaponSlots> attachTags{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int32_t, kNodeWeaponSlots> fireTags{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int32_t, kNodeWeaponSlots> targetEntities{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int32_t, kNodeWeaponSlots> fireButtons{};
    std::array<uint8_t, kNodeWeaponSlots> weaponEnabled{1, 1, 1, 1, 1, 1, 1, 1};
    int32_t shieldDefinition = -1;
    int32_t shieldTag = -1;
    uint8_t shieldEnabled = 1;
    LevelNodeStates states = DefaultLevelNodeStates();
    ActiveArea activeArea;
    CSystem* generator = nullptr;  // owned; NPC Generator nodes only
    int32_t parentUID = -1;
    int32_t parentTag = -1;
    int32_t parentFlags = 0;
    int32_t movementSpline = -1;
    NodeEventActions eventActions;
    int32_t cloneSource = -1;
    int32_t templateId = -1;
    int32_t inputController = 1;
};
