#pragma once
// The game consequences that an entity's event sets off: upgrades, a HUD pop-up, objects switched
// on and off, and one action of the kinds below. The stored record has the same fields in the same
// order.
#include <cstdint>

// Events of an entity; each has an event effect in the model information and an action here.
constexpr int32_t kEntityEventCount = 61;
constexpr int32_t kEventSwitchListLength = 8;

enum class EntityEvent : int32_t {
    Destroyed = 0,
    Enabled = 53,
    Disabled = 54,
};

constexpr int32_t EventNumber(EntityEvent event) { return static_cast<int32_t>(event); }

enum class EventActionType : int32_t {
    None = 0,
    KillOther = 1,
    KillFirstPlayer = 2,
    GameOver = 3,
    CompleteLevel = 4,
    KillSelf = 5,
    DetachAll = 6,
    AttachOther = 7,
    BackToMenu = 8,
    QuitApplication = 9,
};

struct EventAction {
    int32_t selfUpgrade = -1;
    int32_t otherUpgrade = -1;
    int32_t hudPopUp = -1;  // UID
    int32_t spareIds[2] = {-1, -1};
    int32_t switchOn[kEventSwitchListLength] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t switchOff[kEventSwitchListLength] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t switchOnCount = 0;
    int32_t switchOffCount = 0;
    int32_t actionType = 0;  // EventActionType
};
