#pragma once
// What game objects ask of the HUD: pop-ups that events, timers and triggers start, and the
// touch controls that the touch input reads. The game flow's CHUD implements this and sets
// g_pHudLink while it exists.
#include <cstdint>

struct HUDTouchControl;

class HudLink {
public:
    virtual ~HudLink() = default;

    // Starts the pop-up with the UID and links the elements that name it.
    virtual void TriggerPopUp(int32_t uid) = 0;
    // The touch control in the slot; null for an empty slot or one outside the list.
    virtual HUDTouchControl* GetTouchControl(int32_t index) = 0;
};
