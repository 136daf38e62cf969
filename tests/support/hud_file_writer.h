#pragma once
// HUD files (".zvh") in the layout of a version. Counts are written from the lists unless a
// test sets its own, and a stored name length may differ from its text, so that a damaged file
// is one field away.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

// A counted UTF-16 text whose stored count may differ from its length.
struct HudText {
    HudText() = default;
    HudText(std::u16string value) : text(std::move(value)) {}
    HudText(std::u16string value, int32_t storedLength) : text(std::move(value)), length(storedLength) {}

    std::u16string text;
    std::optional<int32_t> length;
};

// The stored value reference: property index, entity, system, node, element UIDs and kind.
using HudValueRef = std::array<int32_t, 6>;
inline constexpr HudValueRef kNoHudValue{-1, -1, -1, -1, -1, 0};

struct HudSpritePlacement {
    float x = 0, y = 0, z = 0.5f;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    uint32_t colour = 0xFFFFFFFF;
};

struct HudSpriteRecord {
    int32_t spriteId = 1;
    int32_t group = 1;
    HudSpritePlacement placement;
    int32_t displayFormat = 0;
    HudValueRef value = kNoHudValue;
    HudText propertyName;
    int32_t popUpUid = -1;
    uint8_t centred = 0;
    float maximum = 100.0f;
    uint8_t spareFlag = 0;
};

struct HudTextRecord {
    HudText text{u"Score"};
    int32_t displayFormat = 0;
    HudValueRef value = kNoHudValue;
    HudText propertyName;
    float x = 10, y = 20, z = 0;
    uint32_t colour = 0xFFFFFFFF;
    HudText face{u"Arial"};
    int32_t pointSize = 12;
    int32_t weight = 400;
    int32_t popUpUid = -1;
    uint8_t centred = 0;
};

struct HudVideoRecord {
    HudText fileName{u"intro.ogv"};
    float x = 0, y = 0, z = 0;
    float placement = 0;
    float width = 0, height = 0;
    int32_t spare = 0;
    int32_t popUpUid = -1;
    uint8_t flag = 0;
    uint8_t secondFlag = 0;
};

struct HudTouchSprite {
    int32_t spriteId = -1;
    int32_t group = 1;
    HudSpritePlacement placement;
};

struct HudTouchRecord {
    HudTouchSprite base;
    HudTouchSprite knob;
    int32_t control = 0;
    uint8_t centred = 0;
};

struct HudPopUpRecord {
    int32_t uid = 0;
    HudText name{u"Bonus"};
    uint8_t flag = 0;
    float duration = 3.0f;
    int32_t soundCue = -1;
    uint8_t secondFlag = 0;
};

struct HudFile {
    int32_t version = 10;
    std::vector<HudSpriteRecord> sprites;
    std::vector<HudTextRecord> texts;
    std::vector<HudVideoRecord> videos;
    std::vector<HudTouchRecord> touchControls;
    std::vector<HudPopUpRecord> popUps;
    int32_t storedSetting = 7;
    std::optional<int32_t> spriteCount, textCount, videoCount, touchCount, popUpCount;
    std::string magic = "ZelvoraHUD000.001";
    std::string trailerMagic = "ZelvoraHUD000.001";
    // Bytes cut off the end of the file.
    size_t cutBytes = 0;

    std::vector<uint8_t> Bytes() const;
};

}  // namespace testsupport
