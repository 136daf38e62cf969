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
    record.pointSize = 18;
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
    testsupport::FrontEndElementRecord element = Text(std::move(text), y, 28, kMenuItem);
    element.action = action;
    return element;
}

// A game variable shown at its place in the high-score rows. The file keeps an element's font
// only beside a text, so the row has one, which the shown value replaces.
testsupport::FrontEndElementRecord HighScoreValue(int32_t variable, float x, float y) {
    testsupport::FrontEndElementRecord element = Text(u"0", y, 20, kWhite);
    element.centred = false;
    element.position[0] = x;
    element.displayFormat = kPlainNumber;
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

// A band of dark glass across the middle of the window, which hides the play field behind a
// caption: a frozen ship or enemy never shows through its letters.
testsupport::FrontEndElementRecord CaptionBand() {
    testsupport::FrontEndElementRecord element;
    element.spriteId = kPanelSprite;
    element.spriteGroup = kHudSpriteGroup;
    element.position[0] = 50;
    element.position[1] = 45;
    element.scale[0] = 16;
    element.scale[1] = 3;
    element.centred = true;
    element.playerFilter = 0;
    return element;
}

// A page of one caption that passes after a while or when skipped.
void Caption(testsupport::FrontEndPageRecord& page, std::u16string text, float duration, uint32_t colour) {
    page.elements = {CaptionBand(), Text(std::move(text), 42, 36, colour)};
    page.duration = duration;
}

void TitleAndMenu(std::vector<testsupport::FrontEndPageRecord>& pages) {
    Caption(pages[kTitlePage], u"SKYREACH", 2.0f, kSky);
    pages[kTitlePage].timerLink = pages[kTitlePage].skipLink = kMainMenuPage;
    testsupport::FrontEndPageRecord& menu = pages[kMainMenuPage];
    menu.elements = {Text(u"SKYREACH", 25, 48, kSky), Button(u"start", 47, kStartGameAction),
                     Button(u"use controller", 55, kUseControllerAction), Button(u"quit", 63, kQuitAction)};
    menu.elements[1].levelNumber = 0;
    std::fill(std::begin(menu.highlightColours), std::end(menu.highlightColours), kGold);
    menu.musicCue = kMusicCue;
    menu.skipLink = kStartGameLink;
}

// The title under the level's top row of enemies and the rows above the ship where it stands
// at the start, the prompt for a new name below it.
void HighScoreTable(testsupport::FrontEndPageRecord& page) {
    page.elements = {Text(u"HIGH SCORES", 22, 36, kGold),
                     Text(u"NEW HIGH SCORE? TYPE YOUR NAME AND PRESS RETURN", 86, 16, kSky)};
    for (int32_t row = 0; row < kHighScoreRows; ++row) {
        const float y = 34.0f + 7.0f * static_cast<float>(row);
        page.elements.push_back(HighScoreValue(kFirstHighScoreVariable + 2 * row + 1, 38, y));
        page.elements.push_back(HighScoreValue(kFirstHighScoreVariable + 2 * row, 56, y));
    }
    page.duration = 8.0f;
    page.timerLink = page.skipLink = kMainMenuPage;
}

}  // namespace

void WriteHud(const std::filesystem::path& folder) {
    testsupport::HudFile hud;
    hud.version = kHudVersion;
    hud.storedSetting = 0;
    const testsupport::HudValueRef player{-1, -1, -1, -1, -1, kPlayerTarget};
    hud.texts = {HudText(u"SCORE", 2), HudText(u"", 14, player, u"Score"), HudText(u"LIVES", 78),
                 HudText(u"", 90, player, u"Lives")};
    testsupport::HudSpriteRecord life;
    life.spriteId = kLifeSprite;
    life.group = kHudSpriteGroup;
    // As tall as the captions' capitals, standing on their baseline.
    life.placement = {86.5f, 1.5f, 0.5f, 0, 0.75f, 0.75f, kWhite};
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
