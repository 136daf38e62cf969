#include "tools/sample-project/sample_screens.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/front_end_file_writer.h"
#include "tests/support/hud_file_writer.h"
#include "tools/sample-project/output_file.h"
#include "tools/sample-project/sample_game.h"
#include "tools/sample-project/sample_ids.h"

namespace sample {

namespace {

constexpr int32_t kHudVersion = 10;
constexpr int32_t kFrontEndVersion = 14;
constexpr int32_t kFrontEndPages = 64;
constexpr int32_t kHighScoreRows = 5;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGold = 0xFFFFD040;
constexpr uint32_t kSky = 0xFF80C0FF;
// The menu's elements stand in a quiet blue-grey, the chosen one in gold.
constexpr uint32_t kMenuItem = 0xFFA0AAC8;

// Values the HUD and the front end show: player 1's, and the game variables'.
constexpr int32_t kPlayerTarget = 12;
constexpr int32_t kGameVariablesTarget = 1;
constexpr int32_t kFirstHighScoreVariable = 6;  // "High Score 1", then its name, then "High Score 2", ...
constexpr int32_t kPlainNumber = 2;
// Six digits with leading zeros: the table's scores line up on their last digit.
constexpr int32_t kSixDigits = 5;
// A text shown only while a name is typed into the high-score table.
constexpr int32_t kShownWhileNamingFormat = 17;

// Front-end actions and the pages the game mode shows.
constexpr int32_t kStartGameAction = 12;
constexpr int32_t kQuitAction = 21;
// Takes a game controller as the input device; its keys still work beside it.
constexpr int32_t kUseControllerAction = 3;
constexpr int32_t kStartGameLink = 7;
enum Page : int32_t {
    kTitlePage = 0,
    kMainMenuPage = 3,
    kHighScorePage = 11,
    kReadyPage = 12,
    kPausePage = 13,
    kLostLifePage = 14,
    kGameOverPage = 15,
    kGameCompletePage = 16,
    kNewLevelPage = 17,
    kLevelCompletePage = 18,
};

// The names the front end gives its pages, by number; the rest are empty.
constexpr std::array<const char16_t*, 21> kPageNames{
    u"Splash 1",  u"Splash 2",     u"Splash 3",      u"Main Menu", u"Attract 1",        u"Attract 2", u"Attract 3",
    u"Story",     u"Instructions", u"Credits",       u"Settings",  u"High Score Table", u"Ready!",    u"Pause",
    u"Lost Life", u"Game Over",    u"Game Complete", u"New Level", u"Level Complete",   u"Quit Game", u"Border"};

testsupport::HudTextRecord HudText(std::u16string text, float x,
                                   testsupport::HudValueRef value = testsupport::kNoHudValue,
                                   std::u16string propertyName = u"") {
    testsupport::HudTextRecord record;
    record.text = testsupport::HudText(std::move(text));
    record.displayFormat = kPlainNumber;
    record.value = value;
    record.propertyName = testsupport::HudText(std::move(propertyName));
    record.x = x;
    record.y = 2;
    record.z = 0;
    record.colour = kSky;
    record.pointSize = 27;
    record.weight = 700;
    return record;
}

testsupport::FrontEndElementRecord Text(std::u16string text, float y, int32_t pointSize, uint32_t colour) {
    testsupport::FrontEndElementRecord element;
    element.text = std::move(text);
    element.font = {u"Arial", pointSize, 700};
    element.position[0] = 50;
    element.position[1] = y;
    element.colour = colour;
    element.centred = true;
    element.playerFilter = 0;
    return element;
}

testsupport::FrontEndElementRecord Button(std::u16string text, float y, int32_t action) {
    testsupport::FrontEndElementRecord element = Text(std::move(text), y, 36, kMenuItem);
    element.action = action;
    return element;
}

// A game variable shown at its place in the high-score rows. The file keeps an element's font
// only beside a text, so the row has one, which the shown value replaces.
testsupport::FrontEndElementRecord HighScoreValue(int32_t variable, int32_t format, float x, float y) {
    testsupport::FrontEndElementRecord element = Text(u"0", y, 30, kWhite);
    element.centred = false;
    element.position[0] = x;
    element.displayFormat = format;
    element.property[0] = variable;
    element.property[5] = kGameVariablesTarget;
    return element;
}

testsupport::FrontEndPageRecord PageNumbered(int32_t number) {
    testsupport::FrontEndPageRecord page;
    page.pageNumber = number;
    page.timerLink = page.skipLink = number + 1;
    page.name = number < static_cast<int32_t>(kPageNames.size()) ? kPageNames[static_cast<size_t>(number)] : u"<Empty>";
    return page;
}

// A dark pane centred on the window's width, its top-left corner at y percent before the scale,
// which grows it about its middle. It is scaled with the window's width and height, so it covers
// the same share of any window.
testsupport::FrontEndElementRecord Pane(float y, float widthCells, float heightCells, uint32_t colour) {
    testsupport::FrontEndElementRecord element;
    element.spriteId = kPanelSprite;
    element.spriteGroup = kHudSpriteGroup;
    element.position[0] = 50;
    element.position[1] = y;
    element.scale[0] = widthCells;
    element.scale[1] = heightCells;
    element.colour = colour;
    element.centred = true;
    element.playerFilter = 0;
    return element;
}

// A veil over the whole window that dims the frozen field behind a caption evenly: no edge of it
// cuts a ship or an enemy in two, and none of them shows bright enough to read as a letter.
testsupport::FrontEndElementRecord Veil() { return Pane(48, 44, 30, 0xB8FFFFFF); }

// A page of one caption that passes after a while or when skipped. Over play the HUD stays.
void Caption(testsupport::FrontEndPageRecord& page, std::u16string text, float duration, uint32_t colour) {
    page.elements = {Veil(), Text(std::move(text), 42, 54, colour)};
    page.duration = duration;
    page.showHUD = true;
}

// The rows are placed for the widest window: the letters grow with the window's width and the
// rows stand apart by shares of its height, so a narrower window only spaces them further.
void TitleAndMenu(std::vector<testsupport::FrontEndPageRecord>& pages) {
    Caption(pages[kTitlePage], u"SKYREACH", 2.0f, kSky);
    pages[kTitlePage].showHUD = false;
    pages[kTitlePage].timerLink = pages[kTitlePage].skipLink = kMainMenuPage;
    testsupport::FrontEndPageRecord& menu = pages[kMainMenuPage];
    menu.elements = {Text(u"SKYREACH", 20, 72, kSky), Button(u"start", 38, kStartGameAction),
                     Button(u"use controller", 47, kUseControllerAction), Button(u"quit", 56, kQuitAction)};
    menu.elements[1].levelNumber = 0;
    std::fill(std::begin(menu.highlightColours), std::end(menu.highlightColours), kGold);
    menu.musicCue = kMusicCue;
    menu.skipLink = kStartGameLink;
}

// The table stands on a pane of glass that hides the ship waiting below it, between the level's
// top row of enemies and the wreck on the left: the title, the rows of names and scores, and
// under them the prompt while a name is typed. The row of the new score stands in gold.
void HighScoreTable(testsupport::FrontEndPageRecord& page) {
    testsupport::FrontEndElementRecord prompt = Text(u"TYPE YOUR NAME, THEN RETURN", 72, 18, kSky);
    prompt.displayFormat = kShownWhileNamingFormat;
    page.elements = {Pane(50, 14.25f, 17, kWhite), Text(u"HIGH SCORES", 23, 44, kGold), prompt};
    for (int32_t row = 0; row < kHighScoreRows; ++row) {
        const float y = 35.0f + 7.0f * static_cast<float>(row);
        page.elements.push_back(HighScoreValue(kFirstHighScoreVariable + 2 * row + 1, kPlainNumber, 38, y));
        page.elements.push_back(HighScoreValue(kFirstHighScoreVariable + 2 * row, kSixDigits, 52, y));
    }
    std::fill(std::begin(page.highlightColours), std::end(page.highlightColours), kGold);
    page.duration = 8.0f;
    page.timerLink = page.skipLink = kMainMenuPage;
}

}  // namespace

void WriteHud(const std::filesystem::path& folder) {
    testsupport::HudFile hud;
    hud.version = kHudVersion;
    hud.storedSetting = 0;
    const testsupport::HudValueRef player{-1, -1, -1, -1, -1, kPlayerTarget};
    hud.texts = {HudText(u"SCORE", 2), HudText(u"", 14, player, u"Score"), HudText(u"LIVES", 76),
                 HudText(u"", 88.5f, player, u"Lives")};
    testsupport::HudSpriteRecord life;
    life.spriteId = kLifeSprite;
    life.group = kHudSpriteGroup;
    // About as tall as the captions' capitals, beside their middle.
    life.placement = {85.1f, 2.4f, 0.5f, 0, 1.0f, 1.0f, kWhite};
    hud.sprites = {life};
    WriteOutputFile(folder / (std::string(kGameName) + ".zvh"), hud.Bytes());
}

void WriteFrontEnd(const std::filesystem::path& folder) {
    testsupport::FrontEndFile file;
    file.version = kFrontEndVersion;
    file.storedSetting = 50;
    for (int32_t number = 0; number < kFrontEndPages; ++number) file.pages.push_back(PageNumbered(number));
    TitleAndMenu(file.pages);
    HighScoreTable(file.pages[kHighScorePage]);
    Caption(file.pages[kReadyPage], u"READY", 1.5f, kWhite);
    Caption(file.pages[kPausePage], u"PAUSED", 0.0f, kWhite);
    Caption(file.pages[kLostLifePage], u"SHIP LOST", 1.5f, kGold);
    Caption(file.pages[kGameOverPage], u"GAME OVER", 3.0f, kGold);
    Caption(file.pages[kGameCompletePage], u"THE SKY IS CLEAR", 3.0f, kSky);
    Caption(file.pages[kNewLevelPage], u"NEXT SECTOR", 1.5f, kSky);
    Caption(file.pages[kLevelCompletePage], u"SECTOR CLEARED", 1.5f, kSky);
    WriteOutputFile(folder / (std::string(kGameName) + ".zvf"), file.Bytes().Data());
}

}  // namespace sample
