#pragma once
// The front-end file (".zvf") of any version, written in the order the front end reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

inline constexpr const char* kFrontEndMagic = "ZelvoraFE000.001";

struct FrontEndFontRecord {
    std::u16string face = u"Arial";
    int32_t pointSize = 12;
    int32_t weight = 400;
};

struct FrontEndElementRecord {
    int32_t spriteId = -1;
    int32_t spriteGroup = 1;
    int32_t reservedId = -1;
    std::u16string text;
    // Written in place of the text's length when set, with no units after it; a count above 0
    // is followed by the font record.
    std::optional<int32_t> textCountOnly;
    FrontEndFontRecord font;
    // Written in place of the font's face length when set, with no units after it.
    std::optional<int32_t> faceCountOnly;
    std::u16string video;
    // Written in place of the video's length when set, with no units after it.
    std::optional<int32_t> videoCountOnly;
    int32_t displayFormat = -1;
    int32_t action = 0;
    float position[3] = {0, 0, 0};
    uint32_t colour = 0xFFFFFFFF;
    float rotation = 0;
    float scale[2] = {1, 1};
    int32_t property[6] = {-1, -1, -1, -1, -1, 0};  // index, four UIDs, target kind
    bool centred = false;
    float maximum = 100.0f;
    bool fullScreenVideo = false;
    int32_t targetId = -1;
    std::vector<uint8_t> targetValue;  // the first of 128 bytes
    int32_t levelNumber = 0;
    int32_t playerFilter = 0;
    int32_t transition = 0;
    float transitionDelay = 0, transitionTime = 1;
    int32_t secondTransition = 0;
    float secondDelay = 0, secondTime = 1;
};

struct FrontEndPageRecord {
    std::vector<FrontEndElementRecord> elements;
    // Written in place of the element count when set; the elements follow as they are.
    std::optional<int32_t> elementCount;
    int32_t musicCue = -1;
    float duration = 0;
    bool skippable = true;
    bool showHUD = false;
    int32_t pageNumber = 0, timerLink = 1, skipLink = 1;
    std::u16string name = u"Page";
    // Written in place of the name's length when set, with no units after it.
    std::optional<int32_t> nameCountOnly;
    uint32_t matchColours[4] = {0xBFBFBFBF, 0xBFBFBFBF, 0xBFBFBFBF, 0xBFBFBFBF};
    uint32_t highlightColours[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    uint32_t spareColour = 0x3F3F3F3F;
    int32_t particleEffects[3] = {-1, -1, -1};
};

struct FrontEndFile {
    int32_t version = 14;
    // Pages past these are written empty, up to the 20 or 64 the version holds.
    std::vector<FrontEndPageRecord> pages;
    int32_t storedSetting = 50;
    std::string magic = kFrontEndMagic;
    bool trailer = true;

    BinaryWriter Bytes() const;
};

BinaryWriter& WriteFrontEndElement(BinaryWriter& out, const FrontEndElementRecord& element, int32_t version);
BinaryWriter& WriteFrontEndPage(BinaryWriter& out, const FrontEndPageRecord& page, int32_t version);

}  // namespace testsupport
