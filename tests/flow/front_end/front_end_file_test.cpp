/*
 * Checks how CFrontEnd reads its binary page file, in every layout from version 1 to 14 and when
 * the file is damaged, cut short or missing. Each test describes pages and elements as records,
 * the support writer turns them into bytes in a temporary folder, and the front end loads that
 * file over its default pages. The results are then read back from the pages, from the system log
 * and from the message boxes caught by the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flow/front_end/front_end.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"
#include "tests/basics/log_fixture.h"
#include "tests/support/front_end_file_writer.h"

namespace {

using testsupport::FrontEndElementRecord;
using testsupport::FrontEndFile;
using testsupport::FrontEndPageRecord;

class FrontEndFileTest : public zovk::test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // Catches each message box's text instead of showing it. The callback holds this fixture's
        // address, so TearDown has to remove it before the fixture is destroyed.
        os::SetMessageBoxSink(
            [this](std::u16string_view, std::u16string_view text, os::MessageBoxIcon) { boxes.emplace_back(text); });
        // The tests expect whatever a file does not supply to keep these defaults, so they must be
        // in place before any load.
        front->SetDefaultPages();
    }
    void TearDown() override {
        os::SetMessageBoxSink({});
        LogFixture::TearDown();
    }

    // Every load goes through the same file name, so a second call in one test replaces the first
    // file.
    void Load(const testsupport::BinaryWriter& file) {
        file.WriteToFile(folder.Path(), "game.zvf");
        front->Load(folder.Wide(u"game.zvf"));
    }
    const FrontEndElement& Element(int32_t page, int32_t index) const { return front->Page(page).elements[index]; }

    std::unique_ptr<CFrontEnd> front = std::make_unique<CFrontEnd>();
    std::vector<std::u16string> boxes;
};

// An element with a value in every field that some version stores.
FrontEndElementRecord FullElement() {
    FrontEndElementRecord e;
    e.spriteId = 7;
    e.spriteGroup = 2;
    e.reservedId = 9;
    e.text = u"Start";
    e.font = {u"Courier", 20, 700};
    e.video = u"intro.ogv";
    e.displayFormat = 3;
    e.action = 23;
    e.position[0] = 640;
    e.position[1] = 384;
    e.position[2] = 0.25f;
    e.colour = 0x80102030;
    e.rotation = 0.5f;
    e.scale[0] = 2;
    e.scale[1] = 3;
    e.property[0] = 4;
    e.property[5] = 25;
    e.centred = true;
    e.maximum = 50;
    e.fullScreenVideo = true;
    e.targetId = 11;
    e.targetValue = {5, 0, 0, 0};
    e.levelNumber = 3;
    e.playerFilter = 2;
    e.transition = 4;
    e.transitionDelay = 0.5f;
    e.transitionTime = 2;
    return e;
}

// The values differ from the defaults expected where a version lacks the field, so a test can tell
// a field that was read from one that was left alone. The page number and the two links also
// differ from each other (30, 31, 32), which would reveal a swap.
FrontEndPageRecord FullPage() {
    FrontEndPageRecord page;
    page.elements = {FullElement()};
    page.musicCue = 6;
    page.duration = 4;
    page.skippable = false;
    page.showHUD = true;
    page.pageNumber = 30;
    page.timerLink = 31;
    page.skipLink = 32;
    page.name = u"Title";
    // The low byte carries the array and the index: match colours end in 10 to 13 and highlight
    // colours in 20 to 23, in hexadecimal. A colour read into the wrong slot therefore shows.
    for (int k = 0; k < 4; ++k) {
        page.matchColours[k] = 0xFF000010u + k;
        page.highlightColours[k] = 0xFF000020u + k;
    }
    page.spareColour = 0x11223344;
    page.particleEffects[0] = 8;
    return page;
}

TEST_F(FrontEndFileTest, DefaultPagesCarryTheirNamesLinksAndLooks) {
    const struct {
        int32_t page;
        const char16_t* name;
        // Expected for both the skip link and the timer link. Named pages need not lead to their
        // neighbour, as page 3 goes to 8, while the empty ones tried here link to their own number
        // plus one, so page 63 carries 64.
        int32_t link;
    } cases[] = {{0, u"Splash 1", 1},     {3, u"Main Menu", 8},         {7, u"Story", 12},
                 {8, u"Instructions", 7}, {11, u"High Score Table", 3}, {19, u"Quit Game", 20},
                 {20, u"Border", 21},     {21, u"<Empty>", 22},         {63, u"<Empty>", 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const FrontEndPage& page = front->Page(c.page);
        EXPECT_EQ(std::u16string(page.name), c.name);
        EXPECT_EQ(page.pageNumber, c.page);
        EXPECT_EQ(page.skipLink, c.link);
        EXPECT_EQ(page.timerLink, c.link);
        EXPECT_EQ(page.elementCount, 0);
        EXPECT_EQ(page.musicCue, -1);
        EXPECT_TRUE(page.skippable);
        EXPECT_FALSE(page.showHUD);
        EXPECT_EQ(page.highlightColours[3], 0xFFFFFFFFu);
        EXPECT_EQ(page.matchColours[0], 0xBFBFBFBFu);
        EXPECT_EQ(page.spareColour, 0x3F3F3F3Fu);
        // The last of the 192 slots. The page counts no elements, yet its unused slots must
        // already hold defaults.
        const FrontEndElement& slot = page.elements[191];
        EXPECT_EQ(slot.spriteId, -1);
        EXPECT_EQ(slot.action, -1);
        EXPECT_EQ(slot.playerFilter, -1);
        EXPECT_EQ(slot.value.propertyIndex, -1);
        EXPECT_FLOAT_EQ(slot.transitionTime, 1.0f);
    }
    EXPECT_EQ(front->GetCurrentPage(), 0);
    EXPECT_EQ(front->GetBorderPage(), -1);
    EXPECT_EQ(front->GetStoredSetting(), 50);
    EXPECT_EQ(front->GetPageMusicVoice(), -1);
}

TEST_F(FrontEndFileTest, EachVersionReadsItsLayout) {
    // One full page is written in each layout, and every expectation below names the version from
    // which its field is stored. Below that version the field must come out as its default.
    for (int32_t version : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        SCOPED_TRACE(version);
        // Each round starts from fresh defaults because page fields missing from a layout are
        // expected to keep them, such as the name "Splash 1" before version 9.
        front->SetDefaultPages();
        FrontEndFile file;
        file.version = version;
        file.pages = {FullPage()};
        file.storedSetting = 77;
        Load(file.Bytes());
        const FrontEndPage& page = front->Page(0);
        ASSERT_EQ(page.elementCount, 1);
        const FrontEndElement& e = page.elements[0];
        EXPECT_EQ(e.spriteId, 7);
        EXPECT_EQ(e.spriteGroup, version >= 3 ? 2 : 1);
        EXPECT_EQ(e.reservedId, version >= 5 ? 9 : -1);
        EXPECT_EQ(std::u16string(e.text), u"Start");
        EXPECT_TRUE(e.hasFontRecord);
        EXPECT_EQ(std::u16string(e.fontFace), u"Courier");
        EXPECT_EQ(e.fontPointSize, 20);
        EXPECT_EQ(e.fontWeight, 700);
        EXPECT_EQ(std::u16string(e.video), version >= 5 ? u"intro.ogv" : u"");
        EXPECT_EQ(e.displayFormat, 3);
        // A version 1 element gets action 0, although an unused default slot holds -1; loading an
        // element does not simply leave the slot's value in place.
        EXPECT_EQ(e.action, version >= 2 ? 23 : 0);
        // Before 13 the pixels of a 1280 x 768 screen become percent.
        EXPECT_FLOAT_EQ(e.position.x, version >= 13 ? 640.0f : 50.0f);
        // 384 of 768 is 50 percent, just as 640 of 1280 is. The z value below is no pixel position
        // and stays 0.25 in every version.
        EXPECT_FLOAT_EQ(e.position.y, version >= 13 ? 384.0f : 50.0f);
        EXPECT_FLOAT_EQ(e.position.z, 0.25f);
        EXPECT_EQ(e.colour, 0x80102030u);
        EXPECT_FLOAT_EQ(e.spriteScale.y, 3.0f);
        EXPECT_EQ(e.value.propertyIndex, 4);
        EXPECT_EQ(e.value.targetKind, PropertyTargetKind::Variable);
        EXPECT_EQ(e.centred, version >= 4);
        EXPECT_FLOAT_EQ(e.maximum, version >= 6 ? 50.0f : 100.0f);
        EXPECT_EQ(e.fullScreenVideo, version >= 7);
        EXPECT_EQ(e.targetId, version >= 10 ? 11 : -1);
        EXPECT_EQ(e.targetValue[0], version >= 10 ? 5 : 0);
        EXPECT_EQ(e.levelNumber, version >= 10 ? 3 : 0);
        // Files without a filter let every player use the element.
        EXPECT_EQ(e.playerFilter, version >= 12 ? 2 : 0);
        EXPECT_EQ(e.transition, version >= 14 ? 4 : 0);
        EXPECT_FLOAT_EQ(e.transitionTime, version >= 14 ? 2.0f : 1.0f);
        EXPECT_EQ(page.musicCue, 6);
        EXPECT_FLOAT_EQ(page.duration, 4.0f);
        EXPECT_FALSE(page.skippable);
        EXPECT_EQ(page.showHUD, version >= 8);
        EXPECT_EQ(page.pageNumber, version >= 9 ? 30 : 0);
        EXPECT_EQ(page.timerLink, version >= 9 ? 31 : 1);
        EXPECT_EQ(page.skipLink, version >= 9 ? 32 : 1);
        EXPECT_EQ(std::u16string(page.name), version >= 9 ? u"Title" : u"Splash 1");
        EXPECT_EQ(page.matchColours[0], version >= 11 ? 0xFF000010u : 0xBFBFBFBFu);
        EXPECT_EQ(page.highlightColours[0], version >= 11 ? 0xFF000020u : 0xFFFFFFFFu);
        // The fourth match colour arrives only with version 14, while the first came with 11.
        // Files of versions 11 to 13 must leave this one at its default.
        EXPECT_EQ(page.matchColours[3], version >= 14 ? 0xFF000013u : 0xBFBFBFBFu);
        EXPECT_EQ(page.spareColour, version >= 11 ? 0x11223344u : 0x3F3F3F3Fu);
        EXPECT_EQ(page.particleEffects[0], version >= 14 ? 8 : -1);
        EXPECT_EQ(front->GetStoredSetting(), version >= 9 ? 77 : 50);
        // A field read with the wrong size shifts everything after it and can run past the end of
        // the file, so a clean log backs up the field checks above.
        EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos);
    }
}

// This layout ends after 20 pages. Page 19 proves that the last stored page is reached, and the
// pages from 20 on must keep their default names and links without the file being reported as
// short.
TEST_F(FrontEndFileTest, AVersion8FileFillsOnlyTheFirstTwentyPages) {
    FrontEndFile file;
    file.version = 8;
    file.pages.resize(20);
    file.pages[19].musicCue = 4;
    Load(file.Bytes());
    EXPECT_EQ(front->Page(19).musicCue, 4);
    EXPECT_EQ(std::u16string(front->Page(20).name), u"Border");
    EXPECT_EQ(std::u16string(front->Page(40).name), u"<Empty>");
    EXPECT_EQ(front->Page(40).skipLink, 41);
    EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos);
}

// The screen size is found over the whole file, not page by page: page 0 reaches 1920, so 960 on
// page 1 becomes 50 percent. Conversion therefore has to wait until all pages are read. The height
// reached is only 540, below the least height of 768, so 540 is divided by 768 and gives about
// 70.3.
TEST_F(FrontEndFileTest, OldPixelPositionsAreTakenAgainstTheLargestScreenTheyReach) {
    FrontEndFile file;
    file.version = 12;
    file.pages.resize(2);
    FrontEndElementRecord wide;
    wide.position[0] = 1920;
    wide.position[1] = 540;
    FrontEndElementRecord half;
    half.position[0] = 960;
    half.position[1] = 384;
    file.pages[0].elements = {wide};
    file.pages[1].elements = {half};
    Load(file.Bytes());
    EXPECT_FLOAT_EQ(Element(0, 0).position.x, 100.0f);
    EXPECT_FLOAT_EQ(Element(0, 0).position.y, 540.0f / 768.0f * 100.0f);
    EXPECT_FLOAT_EQ(Element(1, 0).position.x, 50.0f);
    EXPECT_FLOAT_EQ(Element(1, 0).position.y, 50.0f);
    // The current position has to be converted too, or it would still hold pixels after the load.
    EXPECT_FLOAT_EQ(Element(1, 0).currentPosition.x, 50.0f);
}

// The whole name must match, so "Borders" does not count. It also replaces the default name of
// page 20, "Border", which would otherwise win as the later page. Of pages 5 and 9, the later one
// is taken.
TEST_F(FrontEndFileTest, TheLastPageNamedBorderInAnyCaseIsTheBorderPage) {
    FrontEndFile file;
    file.pages.resize(64);
    file.pages[5].name = u"BORDER";
    file.pages[9].name = u"border";
    file.pages[20].name = u"Borders";
    Load(file.Bytes());
    // The border page is checked only after this call; with the default pages alone it is -1, even
    // though page 20 is named "Border".
    front->Initialise();
    EXPECT_EQ(front->GetBorderPage(), 9);
}

TEST_F(FrontEndFileTest, ElementsPastTheSlotsAreReadAndDropped) {
    FrontEndFile file;
    file.pages.resize(2);
    // Eight more elements than the 192 slots. They must still be consumed from the file, because
    // the page's music cue and the whole next page are expected to be read correctly after them.
    for (int32_t i = 0; i < 200; ++i) {
        FrontEndElementRecord element;
        element.spriteId = i;
        file.pages[0].elements.push_back(element);
    }
    file.pages[0].musicCue = 12;
    file.pages[1].name = u"After";
    file.pages[1].elements = {FullElement()};
    Load(file.Bytes());
    EXPECT_EQ(front->Page(0).elementCount, 192);
    // The first 192 elements are the ones kept, so the last slot holds the element numbered 191.
    EXPECT_EQ(Element(0, 191).spriteId, 191);
    EXPECT_EQ(front->Page(0).musicCue, 12);
    EXPECT_EQ(std::u16string(front->Page(1).name), u"After");
    EXPECT_EQ(Element(1, 0).action, 23);
    EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos);
}

TEST_F(FrontEndFileTest, AnImpossibleElementCountEndsTheFileAsDamaged) {
    // One negative count and one far too large. Neither may be used as a loop limit or cut to the
    // slot count; both end the read with the log line for a short file.
    for (int32_t count : {-5, 1 << 30}) {
        SCOPED_TRACE(count);
        front->SetDefaultPages();
        FrontEndFile file;
        file.pages = {FullPage(), FullPage()};
        // Only the second page's count is damaged. The first page, read before it, must stay
        // complete, and the second must keep no elements and its default music cue.
        file.pages[1].elementCount = count;
        Load(file.Bytes());
        EXPECT_EQ(front->Page(0).elementCount, 1);
        EXPECT_EQ(front->Page(1).elementCount, 0);
        EXPECT_EQ(front->Page(1).musicCue, -1);
        EXPECT_NE(SystemLog().find("Unexpected end of FrontEnd file."), std::string::npos);
    }
}

// A count outside its string's range is all that is read of it (the writer stores no longer
// strings), so the records after it stay in place; only the text's count still brings its font
// record, and a video count of 261 its 261 units, which are dropped.
TEST_F(FrontEndFileTest, CountsOutsideTheirRangeReadNoUnitsAndTheRecordsAfterThemStayInPlace) {
    FrontEndElementRecord longText = FullElement();
    longText.textCountOnly = 64;
    FrontEndElementRecord longFace = FullElement();
    longFace.faceCountOnly = 64;
    // An empty face is a valid record, unlike the count of 64 before it, but both must give an
    // empty face name and still read the point size of 20.
    FrontEndElementRecord emptyFace = FullElement();
    emptyFace.font.face.clear();
    FrontEndElementRecord longVideo = FullElement();
    longVideo.videoCountOnly = 300;
    FrontEndElementRecord droppedVideo = FullElement();
    droppedVideo.video = std::u16string(261, u'v');
    // One below the count of 261 whose units are consumed. Here no units follow the count, so
    // trying to read them would eat into the next records.
    FrontEndElementRecord video260 = FullElement();
    video260.videoCountOnly = 260;
    FrontEndFile file;
    file.pages.resize(3);
    file.pages[0].elements = {longText, longFace, emptyFace, longVideo, droppedVideo, video260};
    // A page name with a bad count leaves the default name standing, so pages 0 and 1 stay "Splash
    // 1" and "Splash 2". The two counts try both sides of the range, 64 and -2.
    file.pages[0].nameCountOnly = 64;
    file.pages[1].nameCountOnly = -2;
    file.pages[2] = FullPage();
    file.pages[2].name = u"Next";
    Load(file.Bytes());

    ASSERT_EQ(front->Page(0).elementCount, 6);
    EXPECT_EQ(std::u16string(Element(0, 0).text), u"");
    EXPECT_TRUE(Element(0, 0).hasFontRecord);
    EXPECT_EQ(Element(0, 0).fontPointSize, 20);
    for (int32_t i = 1; i < 3; ++i) {
        EXPECT_EQ(std::u16string(Element(0, i).fontFace), u"") << i;
        EXPECT_EQ(Element(0, i).fontPointSize, 20) << i;
    }
    for (int32_t i = 3; i < 6; ++i) EXPECT_EQ(std::u16string(Element(0, i).video), u"") << i;
    // Every element was written with filter 2, so finding it in all six shows that no bad string
    // count shifted the reading of the element.
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(Element(0, i).playerFilter, 2) << i;
    EXPECT_EQ(std::u16string(front->Page(0).name), u"Splash 1");
    EXPECT_EQ(std::u16string(front->Page(1).name), u"Splash 2");
    EXPECT_EQ(front->Page(0).spareColour, 0x3F3F3F3Fu);
    // Page 2 comes after all the damaged counts. Its name, spare colour and music cue are right
    // only if everything before it used up exactly its own bytes.
    EXPECT_EQ(std::u16string(front->Page(2).name), u"Next");
    EXPECT_EQ(front->Page(2).spareColour, 0x11223344u);
    EXPECT_EQ(front->Page(2).musicCue, 6);
    EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos);
}

// One flipped bit of a point size asked for a font of a billion points; the size is held to the
// fonts' bound and the element named.
TEST_F(FrontEndFileTest, AFontSizeOutOfAllProportionIsHeldToTheBoundAndTheElementNamed) {
    FrontEndFile file;
    FrontEndPageRecord page;
    page.elements = {FullElement(), FullElement(), FullElement()};
    // The extremes of the integer range reach both ends of the bound: the largest becomes 512 and
    // the smallest 0.
    page.elements[1].font.pointSize = INT32_MAX;
    page.elements[2].font.pointSize = INT32_MIN;
    // An empty page goes first so that the damaged one has index 1. The log must then give the
    // page and the element within it, both counted from zero.
    file.pages = {FrontEndPageRecord{}, page};
    Load(file.Bytes());
    EXPECT_EQ(Element(1, 0).fontPointSize, 20);
    EXPECT_EQ(Element(1, 1).fontPointSize, 512);
    EXPECT_EQ(Element(1, 2).fontPointSize, 0);
    const std::string log = SystemLog();
    // The message names the file by its full path in UTF-8. The byte offset after the element is
    // left out of the comparison, so changes to the layout do not break this test.
    const std::string named = "Error: Damaged file " + os::Utf16ToUtf8(folder.Wide(u"game.zvf")) + ", page 1, element ";
    EXPECT_NE(log.find(named + "1, byte "), std::string::npos) << log;
    EXPECT_NE(log.find(": a font point size of 2147483647, outside 0 to 512; 512 is used.\n"), std::string::npos) << log;
    EXPECT_NE(log.find(named + "2, byte "), std::string::npos) << log;
    // The element with the ordinary size of 20 must not be reported.
    EXPECT_EQ(log.find(", element 0, "), std::string::npos) << log;
}

TEST_F(FrontEndFileTest, ABadMagicShowsTheBoxAndKeepsTheResetPages) {
    FrontEndFile file;
    file.magic = "ZelvoraHU000.001";
    file.pages = {FullPage()};
    Load(file.Bytes());
    // Exactly one box is shown, and nothing after the magic is read: page 0 is written with one
    // element but must still have none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"game.zvf is not a valid Quillmoor file"), std::u16string::npos);
    EXPECT_EQ(front->Page(0).elementCount, 0);
    EXPECT_EQ(std::u16string(front->Page(0).name), u"Splash 1");
}

// The pages themselves are complete here. The missing trailer alone is enough for the error, but
// it must not undo what was loaded.
TEST_F(FrontEndFileTest, AMissingTrailerIsLoggedAndWhatWasReadStays) {
    FrontEndFile file;
    file.pages = {FullPage()};
    file.trailer = false;
    Load(file.Bytes());
    EXPECT_NE(SystemLog().find("Error: Unexpected end of FrontEnd file."), std::string::npos);
    EXPECT_EQ(front->Page(0).elementCount, 1);
}

TEST_F(FrontEndFileTest, AShortFileKeepsThePagesItReached) {
    FrontEndFile file;
    file.pages = {FullPage(), FullPage()};
    const testsupport::BinaryWriter whole = file.Bytes();
    testsupport::BinaryWriter cut;
    // Keeps the first half of a valid file. The cut falls after the second page's element count,
    // so that page still reports its element although the file ends early.
    cut.Bytes(std::span(whole.Data()).first(whole.Size() / 2));
    Load(cut);
    EXPECT_EQ(front->Page(1).elementCount, 1);
    EXPECT_NE(SystemLog().find("Unexpected end of FrontEnd file."), std::string::npos);
}

// A file that does not exist is no reason for a message box, unlike one with a bad magic.
TEST_F(FrontEndFileTest, AMissingFileLeavesTheDefaults) {
    front->Load(folder.Wide(u"none.zvf"));
    EXPECT_EQ(std::u16string(front->Page(3).name), u"Main Menu");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
