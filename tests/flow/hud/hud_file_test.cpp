/*
 * Builds HUD files of chosen versions from plain records, loads them and checks what the HUD then
 * holds, logs and shows in message boxes. A test fills a HudFile; the fixture's Load turns it into
 * bytes, writes them into the project folder and calls hud.LoadFile, and the expectations read the
 * elements, pop-ups and stored setting back. One hud serves a whole test, so a loop of loads also
 * relies on each load replacing what the one before left. NewlyLogged searches only what was
 * written to the system log since its last call, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>

#include "engine/graphics/font_cache.h"
#include "platform/os/text.h"
#include "tests/flow/hud/hud_fixture.h"

namespace {

using namespace zovk::test;
using testsupport::HudFile;
using testsupport::HudPopUpRecord;
using testsupport::HudSpriteRecord;
using testsupport::HudTextRecord;
using testsupport::HudTouchRecord;
using testsupport::HudVideoRecord;

class HudFileTest : public HudFixture {};

// One of each record with every field away from its default.
HudFile FullFile(int32_t version) {
    HudFile file;
    file.version = version;
    HudSpriteRecord sprite;
    sprite.spriteId = kIcon;
    // In files before version 10 these are pixels of 1280 x 768, so 64 and 38.4 both come to 5
    // percent. Depth, rotation, the two scales and the colour follow.
    sprite.placement = {64.0f, 38.4f, 0.25f, 0.5f, 2.0f, 3.0f, 0x80FF0000};
    sprite.displayFormat = 4;
    sprite.popUpUid = 9;
    sprite.centred = 1;
    sprite.maximum = 50.0f;
    sprite.spareFlag = 1;
    file.sprites = {sprite};
    HudTextRecord text;
    text.popUpUid = 9;
    text.centred = 1;
    file.texts = {text};
    HudTouchRecord touch;
    touch.base = {kPad, 1, {128.0f, 76.8f, 0.5f}};
    touch.control = 4;
    touch.centred = 1;
    file.touchControls = {touch};
    // UID 9 ties the pop-up to the sprite and the text above; a load that skips the pop-ups must
    // also leave those two at -1.
    file.popUps = {HudPopUpRecord{9, {u"Bonus"}, 1, 2.5f, 14, 1}};
    return file;
}

// The same full record set is written at several versions, and a field that a version lacks must
// come back as its default. In the table touch controls start at 2, pop-ups at 4, the centred flag
// at 5, the maximum at 7 and the spare flag at 9, so a new field needs a row on each side of its
// first version.
TEST_F(HudFileTest, EachVersionReadsItsOwnFieldsAndDefaultsTheLaterOnes) {
    const struct {
        int32_t version;
        bool touchControls, popUps, centred, maximum, spareFlag;
    } cases[] = {
        {1, false, false, false, false, false}, {2, true, false, false, false, false},
        {3, true, false, false, false, false},  {4, true, true, false, false, false},
        {5, true, true, true, false, false},    {7, true, true, true, true, false},
        {9, true, true, true, true, true},      {10, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Load(FullFile(c.version));
        const HUDSpriteElement* sprite = hud.GetSpriteElement(0);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->sprite, nullptr);
        EXPECT_EQ(sprite->spriteGroup, 1);
        EXPECT_EQ(sprite->displayFormat, 4);
        // A UID of -1 is the default of an element that no pop-up governs, so files before version
        // 4 leave it there although the record holds 9.
        EXPECT_EQ(sprite->popUpUid, c.popUps ? 9 : -1);
        EXPECT_EQ(sprite->centred, c.centred ? 1 : 0);
        EXPECT_EQ(sprite->maximum, c.maximum ? 50.0f : 100.0f);
        EXPECT_EQ(sprite->spareFlag, c.spareFlag ? 1 : 0);
        // Layer and space are not in the record: these are the values the fixture sets as current
        // before the load.
        EXPECT_EQ(sprite->sprite->GetLayer(), 1);
        EXPECT_EQ(sprite->sprite->GetSpace(), kSpriteSpaceScreen);
        EXPECT_EQ(sprite->sprite->GetRotation(), 0.5f);
        EXPECT_EQ(sprite->sprite->GetScaleX(), 2.0f);
        EXPECT_EQ(sprite->sprite->GetColour(), 0x80FF0000u);
        const HUDTextElement* text = hud.GetTextElement(0);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text->text), u"Score");
        EXPECT_EQ(text->popUpUid, c.popUps ? 9 : -1);
        EXPECT_GE(text->font, 0);
        EXPECT_EQ(hud.GetTouchControl(0) != nullptr, c.touchControls);
        EXPECT_EQ(hud.GetPopUp(0).uid, c.popUps ? 9 : -1);
        EXPECT_EQ(hud.GetPopUp(0).duration, c.popUps ? 2.5f : 5.0f);
        EXPECT_EQ(hud.GetPopUp(0).soundCue, c.popUps ? 14 : -1);
        // The pop-up's second flag arrives with the same versions as the sprite's spare flag,
        // later than the pop-up itself. Versions 4 to 7 therefore give a pop-up with UID 9 and a
        // flag of 0.
        EXPECT_EQ(hud.GetPopUp(0).secondFlag, c.spareFlag ? 1 : 0);
        // The stored setting goes with the pop-ups: 7 is what the written file carries, and 1 is
        // the default that a reset also restores.
        EXPECT_EQ(hud.GetStoredSetting(), c.popUps ? 7 : 1);
        EXPECT_EQ(hud.GetSpriteElement(1), nullptr);
        // This message also appears when the trailer does not match, so its absence shows that the
        // reader took exactly the fields of this version, none too many and none too few.
        EXPECT_FALSE(NewlyLogged("Unexpected end of HUD file."));
    }
}

// Versions up to 9 hold pixels and version 10 holds percentages. In the first row 128 of 1280
// gives 10 and 384 of 768 gives 50; in the second the same 128 of 1550 gives about 8.26, while y
// stays at 50 because only the width has grown. The last row keeps its numbers as they stand.
TEST_F(HudFileTest, PixelPositionsOfOldFilesBecomePercentagesOfTheReferenceSize) {
    const struct {
        int32_t version;
        float wideX;
        float expectedIconX, expectedIconY, expectedTextX, expectedTouchX;
    } cases[] = {
        // Within 1280 x 768 the positions divide by that size.
        {9, 640.0f, 10.0f, 50.0f, 25.0f, 50.0f},
        // A 100-pixel frame at x = 1500 widens the reference to 1550.
        {9, 1500.0f, 128.0f / 1550.0f * 100.0f, 50.0f, 320.0f / 1550.0f * 100.0f, 50.0f},
        {10, 1500.0f, 128.0f, 384.0f, 320.0f, 640.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wideX);
        HudFile file;
        file.version = c.version;
        HudSpriteRecord icon;
        icon.placement.x = 128.0f;
        icon.placement.y = 384.0f;
        // The wide sprite comes second, yet the first sprite's x is measured against the widened
        // width. The reference size therefore has to be settled over the sprites before their
        // positions are converted.
        HudSpriteRecord wide;
        wide.spriteId = kWide;
        wide.placement.x = c.wideX;
        file.sprites = {icon, wide};
        HudTextRecord text;
        text.x = 320.0f;
        text.y = 384.0f;
        file.texts = {text};
        HudTouchRecord touch;
        touch.base = {kPad, 1, {640.0f, 384.0f, 0.5f}};
        file.touchControls = {touch};
        Load(file);
        EXPECT_FLOAT_EQ(hud.GetSpriteElement(0)->position.x, c.expectedIconX);
        EXPECT_FLOAT_EQ(hud.GetSpriteElement(0)->position.y, c.expectedIconY);
        EXPECT_FLOAT_EQ(hud.GetSpriteElement(0)->position.z, 0.5f);
        EXPECT_FLOAT_EQ(hud.GetTextElement(0)->position.x, c.expectedTextX);
        // Touch controls take the render size, here the 1280 x 768 back buffer.
        EXPECT_FLOAT_EQ(hud.GetTouchControl(0)->position.x, c.expectedTouchX);
    }
}

// Below version 8 an index past a certain point moves up by two, and that point differs: 20
// becomes 22 for a sprite but stays for a text, while 21 stays for a sprite and becomes 23 for a
// text. From version 8 the index is not moved, and a name that the object knows replaces it; an
// unknown name leaves the stored 99.
TEST_F(HudFileTest, OldValueIndexesMoveAndNewerFilesBindTheirValuesByName) {
    const int32_t levelIndex = GameVariable(u"Level")[0];
    // The row that binds by name compares with this index, so a failed lookup must stop the test
    // here and not pass as an expected value.
    ASSERT_GE(levelIndex, 0);
    const struct {
        int32_t version;
        int32_t storedIndex;
        std::u16string name;
        int32_t spriteIndex, textIndex;
    } cases[] = {
        {7, 20, u"", 22, 20},
        {7, 21, u"", 21, 23},
        {8, 20, u"", 20, 20},
        {8, 99, u"Level", levelIndex, levelIndex},
        {8, 99, u"No Such Value", 99, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedIndex);
        HudFile file;
        file.version = c.version;
        HudSpriteRecord sprite;
        // The first number is the property index and the last the target kind, which decides where
        // the property name is looked up.
        sprite.value = {c.storedIndex, -1, -1, -1, -1, 1};
        sprite.propertyName = {c.name};
        file.sprites = {sprite};
        HudTextRecord text;
        text.value = sprite.value;
        text.propertyName = {c.name};
        file.texts = {text};
        Load(file);
        EXPECT_EQ(hud.GetSpriteElement(0)->value.propertyIndex, c.spriteIndex);
        EXPECT_EQ(hud.GetTextElement(0)->value.propertyIndex, c.textIndex);
    }
}

TEST_F(HudFileTest, ATouchControlWithoutAKnobReadsNoKnobPlacementAndTakesThePadsPosition) {
    HudFile file;
    file.version = 2;
    HudTouchRecord touch;
    // Group 5 and the centred flag below are set on purpose although the version is 2: the control
    // must still end up with group 1 and a flag of 0, since neither is read from so old a file.
    touch.base = {kPad, 5, {640.0f, 384.0f, 0.5f}};
    touch.control = 3;
    touch.centred = 1;
    // Two equal controls show the record's length as well as its content. If the reader took a
    // knob placement that is not there, the second control would start at the wrong byte.
    file.touchControls = {touch, touch};
    Load(file);
    for (int32_t i : {0, 1}) {
        const HUDTouchControl* control = hud.GetTouchControl(i);
        ASSERT_NE(control, nullptr);
        EXPECT_NE(control->baseSprite, nullptr);
        EXPECT_EQ(control->knobSprite, nullptr);
        EXPECT_EQ(control->baseSpriteGroup, 1) << "no groups before version 3";
        EXPECT_EQ(control->knobSpriteId, -1);
        EXPECT_EQ(control->control, 3);
        EXPECT_EQ(control->centred, 0);
        // 640 of the 1280 pixels is 50 percent, taken from the pad as there is no knob to place.
        EXPECT_FLOAT_EQ(control->position.x, 50.0f);
    }
}

// The three lengths are an empty text, one unit more than the 63 that fit, and a negative one. All
// three must give an empty string and leave the reader at the font data behind it.
TEST_F(HudFileTest, TextLengthsOutsideTheFieldLeaveItEmptyAndTheFontRecordStillFollows) {
    HudFile file;
    HudTextRecord text;
    for (int32_t length : {0, 64, -3}) {
        text.text = {u"", length};
        // Gives the records the UIDs 40, 104 and 37, so a mix-up between records or a shifted read
        // shows as a wrong number.
        text.popUpUid = 40 + length;
        file.texts.push_back(text);
    }
    Load(file);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const HUDTextElement* element = hud.GetTextElement(i);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text[0], u'\0');
        EXPECT_EQ(element->popUpUid, file.texts[static_cast<size_t>(i)].popUpUid);
        ASSERT_TRUE(GetFontRecord(element->font).has_value());
        EXPECT_EQ(GetFontRecord(element->font)->faceName, u"Arial");
    }
}

// A large real text keeps its size; one out of all proportion, from a damaged file or a design
// size of one pixel, is held to the fonts' bound and the file named.
TEST_F(HudFileTest, AFontSizeOutOfAllProportionIsHeldToTheFontsBoundAndTold) {
    HudFile file;
    HudTextRecord text;
    for (int32_t size : {1 << 30, -70000, 150}) {
        text.pointSize = size;
        file.texts.push_back(text);
    }
    Load(file);
    // 1 << 30 comes down to the upper bound, -70000 comes up to 0, and 150 lies inside and stays.
    const int32_t expected[] = {kLargestFontPointSize, 0, 150};
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(GetFontRecord(hud.GetTextElement(i)->font).has_value()) << i;
        EXPECT_EQ(GetFontRecord(hud.GetTextElement(i)->font)->pointSize, expected[i]) << i;
    }
    const std::string log = SystemLog();
    const std::string named = "Error: Damaged file " + os::Utf16ToUtf8(folder.Wide(u"project/game.zvh")) + ", text element 0, byte ";
    const size_t line = log.find(named);
    ASSERT_NE(line, std::string::npos) << log;
    // The search starts at the line found above, so the size is matched from the entry that names
    // the file and the element onwards. 1073741824 is 1 << 30 written out.
    EXPECT_NE(log.find(": a font point size of 1073741824, outside 0 to 512; 512 is used.\n", line), std::string::npos)
        << log;
    EXPECT_NE(log.find("a font point size of -70000, outside 0 to 512; 0 is used."), std::string::npos) << log;
    EXPECT_EQ(log.find("of 150,"), std::string::npos) << log;
    // A design width of one pixel against a 1280-pixel back buffer scales 150 far past 512.
    // RescaleFonts must then bound the scaled font and leave the font as read at 150, or a later
    // change of size would start from the wrong number. TearDown deletes the game object, so the
    // setting does not reach other tests.
    g_pBaseGame->Settings.DesignWidth = 1;
    hud.RescaleFonts();
    EXPECT_EQ(GetFontRecord(hud.GetTextElement(2)->font)->pointSize, 150);
    EXPECT_EQ(GetFontRecord(hud.GetTextElement(2)->scaledFont)->pointSize, kLargestFontPointSize);
}

// A file of one sprite, one text and one touch control, each shown by the file's one pop-up.
HudFile SoundFile(const testsupport::HudValueRef& value) {
    HudFile file;
    HudSpriteRecord sprite;
    sprite.spriteId = kIcon;
    sprite.placement = {50.0f, 50.0f, 0.5f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF};
    sprite.displayFormat = 1;
    sprite.value = value;
    sprite.popUpUid = 9;
    sprite.centred = 1;
    file.sprites = {sprite};
    HudTextRecord text;
    text.displayFormat = 2;
    text.value = value;
    // The name matches the property that the value already points to, so an undamaged file has
    // nothing to tell, and a case can spoil the name alone.
    text.propertyName = {u"Level"};
    text.popUpUid = 9;
    file.texts = {text};
    HudTouchRecord touch;
    touch.base = {kPad, 1, {10.0f, 80.0f, 0.5f}};
    file.touchControls = {touch};
    file.popUps = {HudPopUpRecord{9, {u"Bonus"}, 0, 2.0f, -1, 0}};
    return file;
}

// Values that no authoring tool writes are told with their record, and the record is kept as
// read; a sound file tells nothing.
TEST_F(HudFileTest, ValuesNoToolWritesAreToldWithTheirRecordAndKeptAsRead) {
    const testsupport::HudValueRef level = GameVariable(u"Level");
    const struct {
        const char* record;
        std::function<void(HudFile&)> damage;
        // The wording that follows the byte offset, without its closing full stop, which the
        // pattern adds.
        std::string told;
    } cases[] = {
        {"sprite element 0", [](HudFile& f) { f.sprites[0].group = 7; },
         "a sprite group of 7, outside 0 to 2; the element has no sprite"},
        {"sprite element 0", [](HudFile& f) { f.sprites[0].spriteId = 1025; },
         "sprite 1025 of group 1, which the sprite sheets do not hold; nothing is drawn"},
        {"sprite element 0", [](HudFile& f) { f.sprites[0].placement.x = 344.0f; },
         "a position of (344, 50) percent, a screen or more beyond the screen; it is never seen"},
        {"sprite element 0", [](HudFile& f) { f.sprites[0].placement.scaleY = 1.0e-10f; },
         "a scale of (1, 1e-10), outside 0.001 to 1000 either way"},
        {"sprite element 0", [](HudFile& f) { f.sprites[0].displayFormat = 2050; },
         "a display format of 2050, outside -1 to 12; a value is not drawn"},
        {"sprite element 0", [](HudFile& f) { f.sprites[0].value[5] = 2060; },
         "a value of target kind 2060, which names no kind of object; it shows nothing"},
        {"sprite element 0", [](HudFile& f) { f.sprites[0].centred = 128; },
         "a centred flag of 128, neither 0 nor 1; it is taken as set"},
        {"sprite element 0", [](HudFile& f) { f.sprites[0].popUpUid = 2147483647; },
         "a pop-up UID of 2147483647 that no pop-up of the file has; the element is never shown"},
        {"text element 0", [](HudFile& f) { f.texts[0].y = 131072.0f; },
         "a position of (10, 131072) percent, a screen or more beyond the screen; it is never seen"},
        {"text element 0", [](HudFile& f) { f.texts[0].displayFormat = 33554434; },
         "a display format of 33554434, past 12; a number is written as no text"},
        {"text element 0", [](HudFile& f) { f.texts[0].propertyName = {u"Lev\x01l"}; },
         "a property name \"Lev\\x01l\" that the value's object does not have; property " + std::to_string(level[0]) +
             " is kept"},
        {"text element 0", [](HudFile& f) { f.texts[0].face = {u"", 64}; },
         "a font face name of 64 units, outside 0 to 63; the default font is used"},
        {"text element 0", [](HudFile& f) { f.texts[0].face = {u"", -2}; },
         "a font face name of -2 units, outside 0 to 63; the default font is used"},
        {"text element 0", [](HudFile& f) { f.texts[0].face = {u"Ari\x1b[2Jal"}; },
         "a font face name \"Ari\\x1B[2Jal\" that no font can have; the default font is used"},
        {"text element 0", [](HudFile& f) { f.texts[0].face = {std::u16string(u"Ari") + u'\xDC01' + u"al"}; },
         "a font face name \"Ari\uFFFD" "al\" that no font can have; the default font is used"},
        {"text element 0", [](HudFile& f) { f.texts[0].popUpUid = 10; },
         "a pop-up UID of 10 that no pop-up of the file has; the element is never shown"},
        {"touch control 0", [](HudFile& f) { f.touchControls[0].base.group = 131074; },
         "a sprite group of 131074, outside 0 to 2; the element has no sprite"},
        {"touch control 0", [](HudFile& f) { f.touchControls[0].base.placement.x = -12884901888.0f; },
         "a position of (-1.28849e+10, 80) percent, a screen or more beyond the screen; it is never seen"},
    };
    const std::string file = "Error: Damaged file " + os::Utf16ToUtf8(folder.Wide(u"project/game.zvh")) + ", ";
    Load(SoundFile(level));
    ASSERT_NE(hud.GetSpriteElement(0), nullptr);
    ASSERT_EQ(hud.GetSpriteElement(0)->sprite->GetFrameCount(), 1);
    EXPECT_EQ(SystemLog().find("Damaged"), std::string::npos) << SystemLog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        // A fresh copy for each case keeps the damage of one from adding a line to the next.
        HudFile damaged = SoundFile(level);
        c.damage(damaged);
        // The log keeps growing, so its length before the load marks where this case's lines
        // begin.
        const size_t before = SystemLog().size();
        Load(damaged);
        const std::string log = SystemLog().substr(before);
        // The path and the message hold characters with a meaning in a regular expression, so a
        // backslash is put before each: "(344, 50)" becomes "\(344, 50\)". Only the byte offset
        // stays open, as it depends on the layout of the file.
        const std::regex line(std::regex_replace(file + c.record, std::regex(R"([.\\()\[\]^$*+?{}|])"), R"(\$&)") +
                              ", byte [0-9]+: " +
                              std::regex_replace(c.told, std::regex(R"([.\\()\[\]^$*+?{}|])"), R"(\$&)") + "\\.\n");
        EXPECT_TRUE(std::regex_search(log, line)) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "only the damaged value is told\n" << log;
        ASSERT_NE(hud.GetSpriteElement(0), nullptr) << "the records are kept";
        ASSERT_NE(hud.GetTextElement(0), nullptr);
    }
}

// Two equal videos are written: the second proves the length of the first, and the touch control,
// pop-up and stored setting prove that the reader is still in step after both. As in other old
// files, x = 640 becomes 50 percent.
TEST_F(HudFileTest, VideoRecordsAreReadSoThatWhatFollowsStaysInStep) {
    for (int32_t version : {6, 9}) {
        SCOPED_TRACE(version);
        HudFile file = FullFile(version);
        HudVideoRecord video;
        video.x = 640.0f;
        video.popUpUid = 9;
        file.videos = {video, video};
        Load(file);
        ASSERT_NE(hud.GetVideoElement(1), nullptr);
        EXPECT_EQ(std::u16string(hud.GetVideoElement(1)->fileName), u"intro.ogv");
        EXPECT_EQ(hud.GetVideoElement(1)->popUpUid, 9);
        EXPECT_FLOAT_EQ(hud.GetVideoElement(0)->position.x, 50.0f);
        EXPECT_EQ(hud.GetTouchControl(0)->control, 4);
        EXPECT_EQ(hud.GetPopUp(0).uid, 9);
        EXPECT_EQ(hud.GetStoredSetting(), 7);
    }
}

// Each list gets more records than it has slots. The surplus must still be read in full, or the
// setting and the trailer would be missed, and it must not overwrite the slots already filled.
TEST_F(HudFileTest, RecordsPastTheListsAreReadAndDroppedWithTheirSprites) {
    HudFile file;
    file.sprites.resize(kHudElementSlots + 8);
    file.texts.resize(kHudElementSlots + 1);
    HudTouchRecord touch;
    touch.base.spriteId = kPad;
    touch.knob.spriteId = kKnob;
    file.touchControls.resize(kHudElementSlots + 2, touch);
    for (int32_t i = 0; i < kHudPopUpCount + 6; ++i) file.popUps.push_back(HudPopUpRecord{i});
    Load(file);
    EXPECT_NE(hud.GetSpriteElement(kHudElementSlots - 1), nullptr);
    EXPECT_NE(hud.GetTextElement(kHudElementSlots - 1), nullptr);
    EXPECT_NE(hud.GetTouchControl(kHudElementSlots - 1), nullptr);
    // Pop-ups are numbered from 0, so the last slot holding its own index shows that the first
    // ones were kept and the six extra ones dropped.
    EXPECT_EQ(hud.GetPopUp(kHudPopUpCount - 1).uid, kHudPopUpCount - 1);
    EXPECT_EQ(hud.GetStoredSetting(), 7);
    EXPECT_FALSE(NewlyLogged("Unexpected end of HUD file."));
    // One sprite for each sprite element and two, pad and knob, for each touch control make three
    // per slot; texts have none. A dropped record that kept its sprites would raise the count.
    EXPECT_EQ(manager->GetLiveSpriteCount(), static_cast<size_t>(kHudElementSlots * 3));
}

TEST_F(HudFileTest, DamagedCountsAndNamesNeverReadPastTheFile) {
    const struct {
        const char* what;
        std::function<void(HudFile&)> damage;
        // Whether the reader still meets the trailer after the damage. Wrong counts and a cut file
        // lose it, while a bad name length is contained within its own field.
        bool inStep;
    } cases[] = {
        {"huge sprite count", [](HudFile& f) { f.spriteCount = 0x7FFFFFFF; }, false},
        {"negative text count", [](HudFile& f) { f.textCount = -5; }, false},
        {"huge pop-up count", [](HudFile& f) { f.popUpCount = 1 << 30; }, false},
        {"cut short", [](HudFile& f) { f.cutBytes = 30; }, false},
        // A name longer than the field keeps what fits and passes over the rest.
        {"long property name", [](HudFile& f) { f.sprites[0].propertyName = {std::u16string(100, u'x')}; }, true},
        {"negative name length",
         [](HudFile& f) {
             // A length below zero counts as no name at all, so the field after it is read from
             // the right place.
             f.sprites[0].propertyName = {u"", -40};
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HudFile file = FullFile(10);
        c.damage(file);
        Load(file);
        // Called once in every round, which also moves the log position on, so a message from one
        // case cannot satisfy the next.
        EXPECT_EQ(NewlyLogged("Unexpected end of HUD file."), !c.inStep);
        if (c.inStep) {
            EXPECT_EQ(hud.GetSpriteElement(0)->popUpUid, 9);
        }
    }
}

// The trailer is checked after the records, so a wrong one costs a log message and no content. The
// magic is checked before them, so a wrong one brings a message box and an empty HUD, with the
// elements of the earlier load gone too.
TEST_F(HudFileTest, AWrongTrailerKeepsWhatWasReadAndAWrongMagicReadsNothing) {
    HudFile file = FullFile(10);
    file.trailerMagic = "ZelvoraFE0000.001";
    Load(file);
    EXPECT_TRUE(NewlyLogged("Unexpected end of HUD file."));
    EXPECT_NE(hud.GetSpriteElement(0), nullptr);
    EXPECT_EQ(hud.GetPopUp(0).uid, 9);
    EXPECT_TRUE(boxes.empty());

    file = FullFile(10);
    file.magic = "ZelvoraHVD000.001";
    Load(file);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"is not a valid Quillmoor file"), std::u16string::npos);
    EXPECT_EQ(hud.GetSpriteElement(0), nullptr);
    EXPECT_EQ(manager->GetLiveSpriteCount(), 0u);
}

TEST_F(HudFileTest, AProjectWithoutAHudFileHasAnEmptyHudAndNoMessage) {
    // A filled HUD comes first, so that the checks below see the missing file empty it and release
    // its sprites.
    Load(FullFile(10));
    hud.LoadFile(folder.Wide(u"project/missing.zvh"));
    EXPECT_EQ(hud.GetSpriteElement(0), nullptr);
    EXPECT_EQ(hud.GetTextElement(0), nullptr);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(NewlyLogged("Error"));
    EXPECT_EQ(manager->GetLiveSpriteCount(), 0u);
}

TEST_F(HudFileTest, AResetLetsGoOfTheElementsAndTheirSpritesAndClearsThePopUps) {
    Load(FullFile(10));
    // Set by hand to show what Reset leaves alone: UID, name and duration return to their
    // defaults, but the time left stays at 1.
    hud.GetPopUp(0).timeLeft = 1.0f;
    hud.Reset();
    EXPECT_EQ(hud.GetSpriteElement(0), nullptr);
    EXPECT_EQ(hud.GetTouchControl(0), nullptr);
    EXPECT_EQ(manager->GetLiveSpriteCount(), 0u);
    EXPECT_EQ(hud.GetPopUp(0).uid, -1);
    EXPECT_EQ(hud.GetPopUp(0).name[0], u'\0');
    EXPECT_EQ(hud.GetPopUp(0).duration, 5.0f);
    EXPECT_EQ(hud.GetPopUp(0).timeLeft, 1.0f);
    EXPECT_EQ(hud.GetStoredSetting(), 1);
}

TEST_F(HudFileTest, FindPopUpAnswersTheFirstWithTheUidAndLogsAMissingOne) {
    HudFile file;
    // Two pop-ups share UID 3, which the reader accepts; the lookup goes by slot order and answers
    // the first.
    file.popUps = {HudPopUpRecord{3, {u"First"}}, HudPopUpRecord{3, {u"Second"}}};
    Load(file);
    ASSERT_NE(hud.FindPopUp(3), nullptr);
    EXPECT_EQ(std::u16string(hud.FindPopUp(3)->name), u"First");
    // Looks at the log before the failing lookup, so the message found further down can only come
    // from the search for UID 4.
    EXPECT_FALSE(NewlyLogged("HUD Pop-Up UID not found."));
    EXPECT_EQ(hud.FindPopUp(4), nullptr);
    EXPECT_TRUE(NewlyLogged("Error: HUD Pop-Up UID not found."));
}

}  // namespace
