#include "game/touch_controls.h"

bool ReadTouchControl(int32_t /*controlType*/, float* x, float* y) {
    if (x) *x = 0;
    if (y) *y = 0;
    // SEAM: each touch that is down (CInputManager::GetTouchPoint) is matched against the
    // first 32 entries of the HUD's touch-control table here; without a HUD none is touched.
    return false;
}

bool TouchControlHit(float /*x*/, float /*y*/, int32_t /*controlIndex*/) {
    // SEAM: the HUD's touch control at the index and its sprite (PointInSprite); without a
    // HUD nothing is hit.
    return false;
}
