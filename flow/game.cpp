/*
 * Drives the game through its modes, from the menus through level start, ready, play and the end
 * pages back to the menus. Each frame Update runs the game's behaviour, passes pages that have run
 * out or been skipped, and checks whether the level is complete. Advance walks along the menu
 * links or the mode order until it meets something to show or reaches play, so empty pages cost no
 * time. The front end is reached only through g_pFrontEndPages, and a page of -1 means there is
 * none to switch to.
 */
#include "flow/game.h"

#include "basics/error_context.h"
#include "basics/frame_time.h"
#include "basics/logging.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end_pages.h"
#include "flow/level/carried_player.h"
#include "flow/level/level_play.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/entities/entity_manager.h"
#include "game/kinds/player.h"

ZOVK_TRACE_SOURCE("game");

namespace {

// The step limits end a walk in which empty pages or modes lead round in a circle.
constexpr int32_t kMenuAdvanceSteps = 40;
constexpr int32_t kModeAdvanceSteps = 20;
// A menu link to this page starts the game instead of showing it.
constexpr int32_t kStartGamePage = 7;
constexpr int32_t kMenuPageAfterHighScores = 3;
constexpr int32_t kReadyPage = 12;
constexpr int32_t kNewLevelPage = 17;
// A page timer this short never runs out.
constexpr float kNoDuration = 0.0001f;

constexpr int32_t Mode(GameMode mode) { return ModeNumber(mode); }

bool IsPage(int32_t page) { return page >= 0 && page < kFrontEndPageCount; }

FrontEndPageFacts Facts(int32_t page) {
    // Without a front end or a valid page the default facts say there is nothing to show, so a
    // walk goes on past it.
    return g_pFrontEndPages && IsPage(page) ? g_pFrontEndPages->GetPageFacts(page) : FrontEndPageFacts{};
}

void SwitchToPage(int32_t page) {
    if (g_pFrontEndPages && IsPage(page)) g_pFrontEndPages->SwitchToPage(page);
}

void StopPageMusic() {
    if (g_pFrontEndPages) g_pFrontEndPages->StopPageMusic();
}

// The current level's start or end page, or -1.
int32_t LevelPage(bool start) {
    const LevelFacts* facts = CurrentLevelFacts();
    if (!facts) return -1;
    const int32_t page = start ? facts->startPage : facts->endPage;
    // A page number outside the table counts as no page, which lets the level edge be passed over.
    return IsPage(page) ? page : -1;
}

// The page of a mode as the table gives it, without passing anything over.
int32_t TablePage(int32_t mode, int32_t menuPage) {
    // The numbers index the front end's page table; by default 12 is named Ready!, 14 Lost Life
    // and 18 Level Complete. A menu has no fixed page but shows whichever one menuPage holds.
    switch (static_cast<GameMode>(mode)) {
        case GameMode::Menu:
            return menuPage;
        case GameMode::Ready:
            return kReadyPage;
        case GameMode::Play:
            return 20;
        case GameMode::LostLife:
            return 14;
        case GameMode::GameOver:
            return 15;
        case GameMode::GameComplete:
            return 16;
        case GameMode::NewLevel:
            return kNewLevelPage;
        case GameMode::LevelComplete:
            return 18;
        case GameMode::HighScores:
            return 11;
        case GameMode::Pause:
            return 13;
        case GameMode::LevelStart:
            return LevelPage(true);
        case GameMode::LevelEnd:
            return LevelPage(false);
        default:
            return -1;
    }
}

bool IsLevelEdge(int32_t mode) { return mode == Mode(GameMode::LevelStart) || mode == Mode(GameMode::LevelEnd); }

}  // namespace

CGame::CGame() = default;

void CGame::Reset() {
    // The whole object is reset in place, so the member addresses given out by PointGameVariables
    // still hold. The page duration is carried over the reset.
    const float keptDuration = pageDuration;
    *this = CGame{};
    pageDuration = keptDuration;
}

// A plain lookup that changes nothing, unlike GetModePage.
int32_t CGame::GetShownPage() const { return TablePage(m_mode, menuPage); }

void CGame::SetMode(int32_t mode) {
    // The mode has to be stored before GetModePage is called, because for a level edge without a
    // page that call advances from m_mode.
    m_mode = mode;
    timeInMode = 0.0f;
    const int32_t page = GetModePage(mode);
    if (page >= 0) SwitchToPage(page);
    if (mode == Mode(GameMode::Play)) GameStarted = true;
}

// More than a lookup: when a level has no start or end page, this advances the game past that mode
// and answers with the Ready or New Level page. Use GetShownPage where the game must not move.
int32_t CGame::GetModePage(int32_t mode) {
    const int32_t page = TablePage(mode, menuPage);
    if (page >= 0 || !IsLevelEdge(mode)) return page;
    Advance(false);
    return mode == Mode(GameMode::LevelStart) ? kReadyPage : kNewLevelPage;
}

void CGame::Advance(bool skip) {
    ZOVK_TRACE_AUTO("CGame::Advance");
    if (m_mode == Mode(GameMode::Menu)) {
        AdvanceMenu(skip);
    } else {
        // The mode order has a single way forward, so skipping and running out make no difference
        // outside the menus.
        AdvanceMode();
    }
}

// Follows links until a page has something to show. With the default links and empty pages, a walk
// from page 3 goes to 8, whose link is 7, and so starts the game.
void CGame::AdvanceMenu(bool skip) {
    int32_t mode = m_mode;
    int32_t reached = -1;
    for (int32_t step = 1; step <= kMenuAdvanceSteps; ++step) {
        const FrontEndPageFacts current = Facts(menuPage);
        const int32_t link = skip ? current.skipLink : current.timerLink;
        if (link == kStartGamePage) {
            menuPage = link;
            m_mode = Mode(GameMode::LevelStart);
            timeInMode = 0.0f;
            // Shows the last page the walk passed. If the first link already starts the game,
            // reached is still -1 and the front end stays where it is.
            SwitchToPage(reached);
            return;
        }
        // A link past the 64 pages names no page, as a negative one does.
        menuPage = IsPage(link) ? link : 0;
        if (!IsPage(link)) LogSystemMessage("Error: %s\n", "Unable to find FrontEnd page.");
        reached = menuPage;
        // After this many empty pages in a row the menus are given up and a level is started, so a
        // project without menu pages still gets going.
        if (step == kMenuAdvanceSteps) {
            StopPageMusic();
            StartLevel(false);
            mode = Mode(GameMode::LevelStart);
            break;
        }
        if (Facts(menuPage).HasSomethingToShow()) break;
    }
    EndAdvance(mode, reached);
}

// Works on a local copy of the mode, and EndAdvance stores the result. For example, from
// LevelComplete with empty pages and NextLevel returning false, it passes NewLevel, LevelStart and
// Ready and ends in Play.
void CGame::AdvanceMode() {
    bool afterNewLevel = false;
    int32_t mode = m_mode;
    int32_t page = -1;
    for (int32_t step = 0; step < kModeAdvanceSteps; ++step) {
        mode = StepFrom(mode, afterNewLevel);
        page = TablePage(mode, menuPage);
        // A level without a start or end page goes straight on to the following mode.
        if (IsLevelEdge(mode) && page < 0) continue;
        // When NextLevel returns true, the walk goes on from the mode held in m_mode instead of
        // NewLevel, and the page is looked up again to match.
        if (mode == Mode(GameMode::NewLevel) && NextLevel()) {
            mode = m_mode;
            page = TablePage(mode, menuPage);
        }
        if (mode == Mode(GameMode::HighScores)) {
            ResetToFirstLevel();
        } else if (mode == Mode(GameMode::Ready)) {
            StopPageMusic();
            // True unless this same walk came through NewLevel: going on from LostLife passes
            // true, going on from NewLevel to Ready passes false.
            StartLevel(!afterNewLevel);
        } else if (mode == Mode(GameMode::Play)) {
            // Play ends the walk whether or not its page has anything to show.
            break;
        }
        if (Facts(page).HasSomethingToShow()) break;
    }
    EndAdvance(mode, page);
}

// Gives the mode that follows and also does the work tied to leaving the old one, such as entering
// the high score or restarting. Call it once for each real move, not to look ahead.
int32_t CGame::StepFrom(int32_t mode, bool& afterNewLevel) {
    switch (static_cast<GameMode>(mode)) {
        case GameMode::Ready:
        case GameMode::Pause:
            return Mode(GameMode::Play);
        case GameMode::LostLife:
        case GameMode::LevelStart:
            return Mode(GameMode::Ready);
        case GameMode::GameOver:
            // The score is entered here, before AdvanceMode reaches HighScores and resets to the
            // first level. Without a first player no entry is made.
            if (const Player* player = FindPlayerOne()) AddHighScore(player->GetScore(), u"");
            return Mode(GameMode::HighScores);
        case GameMode::GameComplete:
            return Mode(GameMode::HighScores);
        case GameMode::NewLevel:
            afterNewLevel = true;
            return Mode(GameMode::LevelStart);
        case GameMode::LevelComplete:
        case GameMode::LevelEnd:
            return Mode(GameMode::NewLevel);
        case GameMode::HighScores:
            menuPage = kMenuPageAfterHighScores;
            return Mode(GameMode::Menu);
        case GameMode::Restart:
            Restart();
            return Mode(GameMode::Ready);
        default:
            // Modes without a successor, Play among them, stay as they are.
            return mode;
    }
}

void CGame::EndAdvance(int32_t mode, int32_t page) {
    m_mode = mode;
    if (mode == Mode(GameMode::Play)) GameStarted = true;
    // SwitchToPage ignores -1, so a mode without a page leaves the last one in place.
    SwitchToPage(page);
    timeInMode = 0.0f;
}

void CGame::Update() {
    ZOVK_TRACE_AUTO("CGame::Update");
    if (EditorModeFlag) return;
    RunBinding(BehaviourSlot::EveryFrame);
    if (m_mode != Mode(GameMode::Play)) AdvanceOnPage();
    UpdateLevelCleared();
    // Fetched after AdvanceOnPage, which may have moved on to another level.
    const LevelFacts* current = CurrentLevelFacts();
    if (current && levelClearedTimer > current->clearedTime) SetCompletionFlags(kCompletedByClearing);
    // -1 has all bits set, so it satisfies every mask that is not zero.
    if (levelComplete) SetCompletionFlags(-1);
    // The test for Play makes this happen once, since SetMode leaves Play. The behaviour runs
    // after the change and so sees the new mode.
    if (IsLevelComplete() && m_mode == Mode(GameMode::Play)) {
        SetMode(Mode(GameMode::LevelComplete));
        RunBinding(BehaviourSlot::LevelComplete);
    }
    UpdateLevelMusic();
    timeInMode += GetFrameTime();
}

// The page runs out when it has nothing at all, or when its timer has passed; otherwise each
// player's skip control may pass it.
void CGame::AdvanceOnPage() {
    const int32_t page = GetModePage(m_mode);
    if (page < 0) return;
    const FrontEndPageFacts facts = Facts(page);
    // Three cases: a page with neither elements, music nor a timer is passed at once; one with a
    // 5-second timer is passed when timeInMode exceeds 5; one with content but no timer stays
    // until a player skips it.
    if (facts.elementCount == 0 && facts.musicCue < 0 && facts.duration <= kNoDuration) {
        Advance(false);
    } else if (timeInMode > facts.duration && facts.duration > kNoDuration) {
        Advance(false);
    } else {
        CheckSkipControls(facts);
    }
}

void CGame::CheckSkipControls(const FrontEndPageFacts& facts) {
    if (!g_pEntityManager || !facts.skippable) return;
    // A page with elements is skipped with button 1, and one that has none with button 0.
    const size_t button = facts.elementCount > 0 ? 1 : 0;
    const int32_t count = g_pEntityManager->GetSlotCount();
    for (int32_t slot = 0; slot < count; ++slot) {
        const CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (!entity || entity->GetKind() != KindNumber(EntityKind::Player)) continue;
        if (!entity->IsActive() || !entity->IsEnabled()) continue;
        const bool pressed = entity->Controls().buttons[button] > 0.5f;
        const bool wasPressed = entity->PreviousControls().buttons[button] > 0.5f;
        // Only a fresh press counts, so holding the button down does not run through page after
        // page.
        if (pressed && !wasPressed) Advance(true);
    }
}

void CGame::SetCompletionFlags(int32_t flags) { completionFlags |= flags; }

bool CGame::IsLevelComplete() const {
    const LevelFacts* current = CurrentLevelFacts();
    if (!current) return false;
    for (int32_t mask : current->completionMasks) {
        // Any one mask is enough, but all its bits must be set: mask 6 needs both 2 and 4. A zero
        // mask has to be left out, as it would match at once and complete the level.
        if (mask != 0 && (completionFlags & mask) == mask) return true;
    }
    return false;
}

bool CGame::IsGameStarted() const { return GameStarted; }

BehaviourInstance* CGame::GetBehaviour(BehaviourSlot slot) const {
    const int32_t index = SlotNumber(slot);
    // An unknown slot gives null, just like one without a behaviour, and RunBinding does nothing
    // for either.
    return index >= 0 && index < kBehaviourSlotCount ? bindings[index] : nullptr;
}

void CGame::SetSlowMotion(float time, float scale) {
    if (g_pBaseGame) g_pBaseGame->SetSlowMotion(time, scale);
}

void CGame::SetMicroPause(float time) {
    if (g_pBaseGame) g_pBaseGame->MicroPauseTime = time;
}

void CGame::FindBindings() {
    for (int32_t index = 0; index < kBehaviourSlotCount; ++index) {
        // Without a behaviour manager the old bindings are cleared, so none are left pointing at
        // its behaviours.
        bindings[index] = g_pBehaviourManager ? g_pBehaviourManager->FindBehaviour(1, -1, index) : nullptr;
    }
}

void CGame::RunBinding(BehaviourSlot slot) {
    BehaviourInstance* binding = GetBehaviour(slot);
    if (binding && g_pBehaviourManager) g_pBehaviourManager->RunBehaviour(binding, nullptr, nullptr);
}

// Empty while there is no game, so a caller can tell that apart from a mode that has just begun at
// 0.
std::optional<float> GameModeClock() { return g_pGame ? std::optional<float>(g_pGame->timeInMode) : std::nullopt; }

// Stores addresses inside this object, not copies, so the game variables read and write its
// members directly. They hold only while this object lives, and another CGame needs its own call.
// The front end writes the remaining page time through pageDuration.
void CGame::PointGameVariables() {
    GameVariableValues& values = g_GameVariableValues;
    values.level = &level;
    values.levelComplete = &levelComplete;
    values.nextLevel = &nextLevel;
    for (int32_t entry = 0; entry < kHighScoreEntries; ++entry) {
        values.highScores[entry] = &highScores.scores[entry];
        values.highScoreNames[entry] = highScores.names[entry];
    }
    values.currentLevelName = levelName;
    values.pageDuration = &pageDuration;
}
