// Which event effects a player's or an NPC's frame plays, from its controls, motion and health.
#include <cmath>

#include "game/entities/entity.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_kind.h"

namespace {

// A button counts as down only above this value, so 0.2 itself is still up.
constexpr float kButtonDown = 0.2f;
constexpr float kStickMoved = 0.01f;
// Used for the speed as a whole and for the acceleration; a single axis is held against
// kMovingAxis.
constexpr float kMoving = 0.0001f;
constexpr float kMovingAxis = 0.01f;

struct FireEvents {
    EntityAction action;
    EntityEvent down, hold, up;
};

// Fire 5 counts as the first fire button and as the fifth.
constexpr FireEvents kFireEvents[] = {
    {EntityAction::Fire1, EntityEvent::Fire1Down, EntityEvent::Fire1Hold, EntityEvent::Fire1Up},
    {EntityAction::Fire5, EntityEvent::Fire1Down, EntityEvent::Fire1Hold, EntityEvent::Fire1Up},
    {EntityAction::Fire2, EntityEvent::Fire2Down, EntityEvent::Fire2Hold, EntityEvent::Fire2Up},
    {EntityAction::Fire3, EntityEvent::Fire3Down, EntityEvent::Fire3Hold, EntityEvent::Fire3Up},
    {EntityAction::Fire4, EntityEvent::Fire4Down, EntityEvent::Fire4Hold, EntityEvent::Fire4Up},
    {EntityAction::Fire5, EntityEvent::Fire5Down, EntityEvent::Fire5Hold, EntityEvent::Fire5Up},
    {EntityAction::Fire6, EntityEvent::Fire6Down, EntityEvent::Fire6Hold, EntityEvent::Fire6Up},
};

// One direction of one stick axis: sign picks the side of zero that StickPushed tests.
struct StickEvents {
    int32_t stick;  // 0 x, 1 y
    float sign;
    EntityEvent moved, hold, up;
};

constexpr StickEvents kStickEvents[] = {
    {0, -1, EntityEvent::ControlLeft, EntityEvent::ControlLeftHold, EntityEvent::ControlLeftUp},
    {0, 1, EntityEvent::ControlRight, EntityEvent::ControlRightHold, EntityEvent::ControlRightUp},
    {1, -1, EntityEvent::ControlDown, EntityEvent::ControlDownHold, EntityEvent::ControlDownUp},
    {1, 1, EntityEvent::ControlUp, EntityEvent::ControlUpHold, EntityEvent::ControlUpUp},
};

// Both ends count, and the codes between first and last must belong to the same group of actions.
bool IsAction(int32_t code, EntityAction first, EntityAction last) {
    return code >= ActionCode(first) && code <= ActionCode(last);
}

bool IsThrust(int32_t code) {
    return IsAction(code, EntityAction::Thrust1, EntityAction::Thrust5) ||
           IsAction(code, EntityAction::Thrust1Impulse, EntityAction::Thrust5Impulse);
}

// Left and down below -0.01, right and up at 0.01 or more.
bool StickPushed(float value, float sign) { return sign < 0 ? value < -kStickMoved : value >= kStickMoved; }

// Takes in both limits: -0.01 moves to the minus side and 0.01 to the plus side, and anything
// between them moves to neither.
bool MovingAlong(float velocity, float sign) { return sign < 0 ? velocity <= -kMovingAxis : velocity >= kMovingAxis; }

}  // namespace

[[gnu::hot]] void CEntity::PlayEventEffects() {
    // Cleared before any effect plays, so the targets come from this frame's effects alone; when
    // several carry a bank, the last one played wins.
    m_bankTargets = {0, 0, 0};
    const bool steered = m_kind == KindNumber(EntityKind::Player) || m_kind == KindNumber(EntityKind::NPC);
    if (steered) {
        // Dead or disabled entities play the effects of their controls and motion off.
        const bool live = GetHealth() >= 1 && IsEnabled();
        PlayButtonEffects(live);
        PlayMotionEffects(live);
        PlayStickEffects(live);
        // Takes no live flag, because Dead and Destroyed have to play on when health is below 1.
        PlayHealthEffects();
        PlayEffect(EventNumber(EntityEvent::HitActiveAreaBoundary), m_boundaryFlag != 0);
    }
    // Cleared for every kind, not just for players and NPCs.
    m_frameFlags = 0;
}

void CEntity::PlayButtonEffects(bool live) {
    // A row plays on when its source holds; for a dead or disabled entity it always plays off.
    auto row = [&](EntityEvent event, bool when) {
        if (!live || when) PlayEffect(EventNumber(event), live);
    };
    // Without a button bound neither pass below plays anything.
    const int32_t* const buttons = ReadControls().block + kFirstButtonEntry;
    // The codes are joined bit by bit, so the result is 0 only when every button's code is 0.
    int32_t anyBound = 0;
    for (int32_t button = 0; button < kControlButtons; ++button) anyBound |= buttons[button];
    if (anyBound == 0) {
        row(EntityEvent::TeleportAppear, TeleportSourceHeld());
        return;
    }
    // Gathered over all buttons before any effect plays. With two thrust buttons, one held and one
    // released, the released one would otherwise switch off the effect that the held one plays.
    bool thrusting = false;
    for (int32_t button = 0; button < kControlButtons; ++button) {
        const int32_t code = ReadControls().block[kFirstButtonEntry + button];
        const bool down = ReadControls().current.buttons[button] > kButtonDown;
        thrusting = thrusting || (down && IsThrust(code));
    }
    for (int32_t button = 0; button < kControlButtons; ++button) {
        const int32_t code = ReadControls().block[kFirstButtonEntry + button];
        const bool down = ReadControls().current.buttons[button] > kButtonDown;
        // The two frames together give the event: 0.1 then 0.5 is down, 0.5 then 0.6 is hold, 0.5
        // then 0.1 is up.
        const bool wasDown = ReadControls().previous.buttons[button] > kButtonDown;
        if (IsThrust(code)) PlayEffect(EventNumber(EntityEvent::Thrust), thrusting && live);
        if (code == ActionCode(EntityAction::Teleport)) row(EntityEvent::TeleportLeave, down && !wasDown);
        // The search goes on after a match, since one action can have two rows.
        for (const FireEvents& fire : kFireEvents) {
            if (code != ActionCode(fire.action)) continue;
            row(fire.down, down && !wasDown);
            row(fire.hold, down && wasDown);
            row(fire.up, !down && wasDown);
            // The hold row plays nothing when a live entity lets go, so the hold effect is ended
            // here; otherwise its sound and emitters would be left running.
            if (!down && wasDown) PlayEffect(EventNumber(fire.hold), false);
        }
    }
    row(EntityEvent::TeleportAppear, TeleportSourceHeld());
}

// The parent's controls come first; a player without one asks its linked entity, and other kinds
// without a parent get false. Only the source's current buttons are read, so this stays true for
// as long as the button is held.
bool CEntity::TeleportSourceHeld() const {
    const CEntity* source = m_parent ? m_parent : (m_kind == KindNumber(EntityKind::Player) ? m_linkedEntity.get() : nullptr);
    if (!source) return false;
    for (int32_t button = 0; button < kControlButtons; ++button) {
        if (source->ReadControls().block[kFirstButtonEntry + button] == ActionCode(EntityAction::Teleport) &&
            source->ReadControls().current.buttons[button] > kButtonDown) {
            return true;
        }
    }
    return false;
}

void CEntity::PlayMotionEffects(bool live) {
    auto row = [&](EntityEvent event, bool when) {
        if (!live || when) PlayEffect(EventNumber(event), live);
    };
    row(EntityEvent::Accelerate, m_velocity.Length() >= kMoving);
    row(EntityEvent::Brake, m_brake > 0);
    row(EntityEvent::Stop, std::fabs(m_acceleration) <= kMoving);
    const float now[3] = {m_velocity.x, m_velocity.y, m_velocity.z};
    const float before[3] = {m_stepStartVelocity.x, m_stepStartVelocity.y, m_stepStartVelocity.z};
    for (int32_t axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            if (!MovingAlong(now[axis], sign)) continue;
            // Counts on the six moving events following each other as minus and plus for x, y and
            // z. Axis 1 with a plus sign gives MovingMinusX + 3.
            const auto event = EventNumber(EntityEvent::MovingMinusX) + axis * 2 + (sign > 0 ? 1 : 0);
            // On in the frame where motion along this direction begins, off in each later frame
            // while it lasts: from 0 to 0.5 plays on, from 0.5 to 0.6 plays off.
            PlayEffect(event, !MovingAlong(before[axis], sign));
        }
    }
}

void CEntity::PlayStickEffects(bool live) {
    for (const StickEvents& stick : kStickEvents) {
        const bool pushed = StickPushed(ReadControls().current.sticks[stick.stick], stick.sign);
        const bool wasPushed = StickPushed(ReadControls().previous.sticks[stick.stick], stick.sign);
        // Plays in every frame of a push, the first included, while the hold event needs the frame
        // before as well.
        if (!live || pushed) PlayEffect(EventNumber(stick.moved), live);
        if (pushed && wasPushed) PlayEffect(EventNumber(stick.hold), true);
        if (!pushed && wasPushed) {
            PlayEffect(EventNumber(stick.up), true);
            // Nothing else ends the hold effect once the stick is let go.
            PlayEffect(EventNumber(stick.hold), false);
        }
    }
    const float* const sticks = ReadControls().current.sticks;
    // Both axes have to be near the centre; one pushed axis is enough to prevent idle.
    const bool idle = std::fabs(sticks[0]) <= kStickMoved && std::fabs(sticks[1]) <= kStickMoved;
    if (idle) PlayEffect(EventNumber(EntityEvent::ControllerIdle), true);
}

// Works from the change since m_previousHealth and from the health left, so that value must still
// be the earlier one when this runs.
void CEntity::PlayHealthEffects() {
    const int32_t health = GetHealth();
    if (health < m_previousHealth) PlayEffect(EventNumber(EntityEvent::Damage), true);
    if (health >= 1) PlayEffect(EventNumber(EntityEvent::Alive), true);
    // In floating point: integer division would put 30 of 100 in the lowest band. Without a
    // maximum there are no bands.
    if (m_maximumHealth > 0) {
        // The bands go by health left and don't overlap, each taking in its upper end: 60 of 100
        // plays Damaged0To25, 30 plays Damaged25To50 and 10 plays Damaged50To75. At 0 or below
        // none plays.
        const float percent = static_cast<float>(health) / static_cast<float>(m_maximumHealth) * 100.0f;
        if (percent > 50 && percent <= 75) PlayEffect(EventNumber(EntityEvent::Damaged0To25), true);
        if (percent > 25 && percent <= 50) PlayEffect(EventNumber(EntityEvent::Damaged25To50), true);
        if (percent > 0 && percent <= 25) PlayEffect(EventNumber(EntityEvent::Damaged50To75), true);
        if (percent > 75) PlayEffect(EventNumber(EntityEvent::DamagedSecondBand), true);
    }
    if (health < 1) {
        PlayEffect(EventNumber(EntityEvent::Dead), true);
        // Dead repeats in each frame below 1, Destroyed needs health before it. Going from 5 to 0
        // plays Damage, Dead and Destroyed; with 0 before and now, only Dead plays.
        if (m_previousHealth > 0) PlayEffect(EventNumber(EntityEvent::Destroyed), true);
    }
}
