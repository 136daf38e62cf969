#pragma once
// The records of the HUD: sprite, text and video elements, touch controls and the pop-ups,
// named groups of elements shown for a few seconds when the game triggers them.
#include <cstdint>

#include "basics/vector2.h"
#include "basics/vector3.h"
#include "game/entities/property_ref.h"
#include "game/hud_touch_control.h"

class CSprite;

constexpr int32_t kHudTextUnits = 64;
constexpr int32_t kHudPopUpNameUnits = 32;
constexpr int32_t kHudVideoNameUnits = 260;
// A display format that shows an element whatever its pop-up does.
constexpr int32_t kAlwaysShownFormat = -1;

struct HUDPopUp {
    int32_t uid = -1;
    char16_t name[kHudPopUpNameUnits] = {};
    int32_t soundCue = -1;
    float duration = 5.0f;
    uint8_t flag = 0;
    uint8_t secondFlag = 0;
    float timeLeft = 5.0f;

    // Shows the pop-up for its duration from now, with its cue.
    void Start();
    // One frame of its time passes.
    void Tick();
    bool IsRunning() const { return timeLeft > 0.0f; }
    // Back to the values of a reset; the time left stays.
    void Clear();
};

// Shown without a pop-up, with the always-shown format, or while the linked pop-up runs.
bool IsShownByPopUp(int32_t popUpUid, int32_t displayFormat, const HUDPopUp* popUp);

struct HUDSpriteElement {
    int32_t spriteId = -1;
    int32_t spriteGroup = 1;
    // A property index below 0 makes a plain sprite.
    PropertyRef value;
    int32_t displayFormat = 0;
    // x and y in percent of the screen, z the depth.
    CVector3 position{0.0f, 0.0f, 0.0f};
    CVector2 scale{1.0f, 1.0f};
    CSprite* sprite = nullptr;
    int32_t popUpUid = -1;
    uint8_t centred = 0;
    uint8_t spareFlag = 0;
    float maximum = 100.0f;
    HUDPopUp* popUp = nullptr;

    bool IsShown() const { return IsShownByPopUp(popUpUid, displayFormat, popUp); }
};

struct HUDTextElement {
    PropertyRef value;
    int32_t displayFormat = 0;
    CVector3 position{0.0f, 0.0f, 0.0f};
    uint32_t colour = 0xFFFFFFFF;  // ARGB
    char16_t text[kHudTextUnits] = {};
    int32_t font = -1;
    // Made at the resolution scale when a level is prepared.
    int32_t scaledFont = -1;
    int32_t popUpUid = -1;
    uint8_t centred = 0;
    HUDPopUp* popUp = nullptr;

    bool IsShown() const { return IsShownByPopUp(popUpUid, displayFormat, popUp); }
};

struct HUDVideoElement {
    int32_t spare = 0;
    CVector3 position{0.0f, 0.0f, 0.0f};
    float placement = 0.0f;
    CVector2 size{0.0f, 0.0f};
    char16_t fileName[kHudVideoNameUnits] = {};
    int32_t popUpUid = -1;
    uint8_t flags[2] = {};
    HUDPopUp* popUp = nullptr;

    // A video with a pop-up plays only while that pop-up runs.
    bool IsShown() const { return popUpUid < 0 || (popUp && popUp->IsRunning()); }
};
