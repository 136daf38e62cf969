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
    Thrust = 1,
    Accelerate = 2,
    Brake = 3,
    Stop = 4,
    Damage = 5,
    Shield = 6,
    Fire1Down = 7,
    Spawning = 8,
    Spawned = 9,
    ControlLeft = 10,
    ControlRight = 11,
    ControlUp = 12,
    ControlDown = 13,
    Alive = 14,
    Damaged0To25 = 15,
    Damaged25To50 = 16,
    Damaged50To75 = 17,
    Dead = 18,
    Empty = 19,
    ControllerIdle = 20,
    Fire2Down = 21,
    Fire3Down = 22,
    Fire4Down = 23,
    TeleportLeave = 24,
    TeleportAppear = 25,
    NoCollision = 26,
    Collision = 27,
    Shot = 28,
    HitActiveAreaBoundary = 29,
    ControlLeftUp = 30,
    ControlLeftHold = 31,
    ControlRightUp = 32,
    ControlRightHold = 33,
    ControlUpUp = 34,
    ControlUpHold = 35,
    ControlDownUp = 36,
    ControlDownHold = 37,
    Fire1Up = 38,
    Fire1Hold = 39,
    Fire2Up = 40,
    Fire2Hold = 41,
    Fire3Up = 42,
    Fire3Hold = 43,
    Fire4Up = 44,
    Fire4Hold = 45,
    Fire5Down = 46,
    Fire5Up = 47,
    Fire5Hold = 48,
    Fire6Down = 49,
    Fire6Up = 50,
    Fire6Hold = 51,
    DamagedSecondBand = 52,
    Enabled = 53,
    Disabled = 54,
    MovingMinusX = 55,
    MovingPlusX = 56,
    MovingMinusY = 57,
    MovingPlusY = 58,
    MovingMinusZ = 59,
    MovingPlusZ = 60,
};

// The vocabulary name of event 0 to 60 (52 shares 15's); null for another number.
const char* EntityEventName(int32_t event);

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

class CBinaryReader;
class CEntity;

struct EventAction {
    // The stored record as level maps of that version hold it; the pop-up comes last, and
    // only above version 28.
    bool Load(CBinaryReader& file, int32_t version);
    // The upgrades, the pop-up, the action and the switch lists, in that order, for the entity
    // whose event it is and the other entity (or null); nothing without an entity.
    void Execute(CEntity* entity, CEntity* other) const;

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
