/*
 * Answers whether a touch is working a HUD control of the wanted type, and with which axis values.
 * ReadTouchControl clears the outs, walks the input manager's touch slots and stops at the first
 * touch that ReadTouch accepts. The control is chosen by where the touch began, and a stick goes
 * on to ReadStick for its direction. Knob offsets on the HUD controls are written along the way,
 * so a read also changes what the HUD holds.
 */
#include "game/kinds/touch_controls.h"

#include "basics/vector_helpers.h"
#include "engine/graphics/sprite_hit_test.h"
#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "game/game_globals.h"
#include "game/hud_link.h"
#include "game/hud_touch_control.h"

namespace {

constexpr int32_t kTouchControlsRead = 32;
constexpr int32_t kLastStick = 2;
constexpr int32_t kLastButton = 10;
constexpr float kStickDeadDistance = 24.0f;
constexpr int32_t kPressed = 1;
constexpr int32_t kDragging = 2;

struct Touch {
    int32_t state = 0;
    TouchPoint down;
    TouchPoint current;
};

bool ReadStick(const Touch& touch, HUDTouchControl& control, float* x, float* y) {
    const CVector2 drag{touch.current.x - touch.down.x, touch.current.y - touch.down.y};
    CVector2 direction = NormaliseVector2(drag);
    // Screen y grows downwards; the stick's grows upwards.
    direction.y = -direction.y;
    const float distance = drag.Length();
    // Beyond the dead distance the outs get the bare direction, however long the drag. A drag of
    // (30, 40) is 50 long and gives x 0.6 and y -0.8, with a knob offset of (30, -40). Within it
    // the outs keep the 0 from ReadTouchControl, yet the touch still counts as taken.
    if (distance > kStickDeadDistance) {
        if (x) *x = direction.x;
        if (y) *y = direction.y;
    }
    control.knobOffset = CVector2{direction.x * distance, direction.y * distance};
    return true;
}

// The first control of the type that the touch began on answers it; every control of the
// type it passes lets go of its knob first.
bool ReadTouch(const Touch& touch, int32_t controlType, float* x, float* y) {
    for (int32_t i = 0; i < kTouchControlsRead; ++i) {
        HUDTouchControl* control = g_pHudLink->GetTouchControl(i);
        if (!control || !control->baseSprite || control->control != controlType) continue;
        control->knobOffset = CVector2{0.0f, 0.0f};
        // The starting point is tested, not the current one, so a finger that slides off the
        // control goes on working it.
        if (!TouchControlHit(touch.down.x, touch.down.y, i)) continue;
        if (controlType >= 0 && controlType <= kLastStick) {
            if (touch.state == kDragging) return ReadStick(touch, *control, x, y);
        } else if (controlType > kLastStick && controlType <= kLastButton) {
            if (touch.state == kPressed || touch.state == kDragging) {
                if (x) *x = 1.0f;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool ReadTouchControl(int32_t controlType, float* x, float* y) {
    if (x) *x = 0;
    if (y) *y = 0;
    if (!g_pHudLink || !g_pInputManager) return false;
    for (int32_t slot = 0; slot < kTouchSlotCount; ++slot) {
        Touch touch;
        if (!g_pInputManager->GetTouchPoint(slot, &touch.state, &touch.down, &touch.current)) continue;
        if (ReadTouch(touch, controlType, x, y)) return true;
    }
    return false;
}

bool TouchControlHit(float x, float y, int32_t controlIndex) {
    const HUDTouchControl* control = g_pHudLink ? g_pHudLink->GetTouchControl(controlIndex) : nullptr;
    if (!control || !control->baseSprite) return false;
    const CVector2 point{x, y};
    return PointInSprite(control->baseSprite, &point);
}
