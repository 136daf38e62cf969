/*
 * Lets flow tests steer what the game sees and inspect what it does. The game reads page and level
 * facts that tests edit freely, and its calls back are recorded in order. SetUp connects the
 * fixture's own members and newly made managers through the flow globals, and TearDown deletes the
 * made ones. Frames then drives the game with a fixed time step, so results do not depend on the
 * clock.
 */
#pragma once
// A game state over a scripted front end and level container, with real entity and system
// managers and a base game whose project lies in a temporary folder.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "basics/frame_time.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end_pages.h"
#include "flow/game.h"
#include "flow/level/carried_player.h"
#include "flow/level/level_play.h"
#include "game/definitions/variable_list.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "tests/support/temp_folder.h"

namespace gameworld {

constexpr float kFrameTime = 1.0f / 60.0f;

// Every page shows one element and never times out unless a test says otherwise.
class ScriptedFrontEnd : public FrontEndPages {
public:
    ScriptedFrontEnd() {
        for (FrontEndPageFacts& page : pages) page.elementCount = 1;
    }
    // Facts are looked up at each call, so a change made in mid-test takes effect at the next one.
    // A page outside the table throws.
    FrontEndPageFacts GetPageFacts(int32_t page) const override { return pages.at(static_cast<size_t>(page)); }
    void SwitchToPage(int32_t page) override { switched.push_back(page); }
    void StopPageMusic() override { ++musicStops; }

    // The page has nothing to show and no timer, so it is passed at once.
    void Empty(int32_t page) { pages.at(static_cast<size_t>(page)) = FrontEndPageFacts{}; }
    // Page 0 is a real page, so -1 stands for no switch yet.
    int32_t LastPage() const { return switched.empty() ? -1 : switched.back(); }

    std::array<FrontEndPageFacts, kFrontEndPageCount> pages;
    std::vector<int32_t> switched;
    int musicStops = 0;
};

class ScriptedLevels : public LevelPlay {
public:
    int32_t GetLevelCount() const override { return static_cast<int32_t>(levels.size()); }
    // The pointer leads into the vector and stays good only until levels is rebuilt or grows.
    const LevelFacts* GetLevelFacts(int32_t index) const override {
        return index >= 0 && index < GetLevelCount() ? &levels[static_cast<size_t>(index)] : nullptr;
    }
    int32_t GetCurrentLevelIndex() const override { return current; }
    void PrepareLevel(int32_t index) override {
        // An index outside the levels leaves no current level, but the call is recorded all the
        // same. The hook runs last and so sees both changes.
        current = GetLevelFacts(index) ? index : -1;
        calls.push_back("prepare " + std::to_string(index));
        if (onPrepare) onPrepare(index);
    }
    void CleanupLevel() override {
        current = -1;
        calls.push_back("cleanup");
    }
    void PrepareLevelBehaviours() override { calls.push_back("behaviours"); }
    void ResetGame() override {
        calls.push_back("reset game");
        // Goes back to the first level without recording a prepare call.
        current = levels.empty() ? -1 : 0;
    }
    bool FindNode(int32_t uid, CSystem*& runtimeSystem) const override {
        const auto found = nodes.find(uid);
        // An unknown uid leaves the caller's pointer untouched.
        if (found == nodes.end()) return false;
        runtimeSystem = found->second;
        return true;
    }
    void DeactivateWaves() override { calls.push_back("waves"); }
    void RestoreFormations() override { calls.push_back("formations"); }
    const std::vector<CEntity*>& GetRuntimeEntities() const override { return runtimeEntities; }

    // Levels with ids 100, 101, ... named "Level 0", "Level 1", ..., without pages of their own.
    void Make(int32_t count) {
        // Replaces the levels but keeps the recorded calls; a test that needs an empty record
        // clears it itself.
        levels.clear();
        for (int32_t index = 0; index < count; ++index) {
            LevelFacts facts;
            facts.levelId = 100 + index;
            // The name has room for one digit, so this works for up to ten levels, 0 to 9.
            facts.name = u"Level " + std::u16string(1, static_cast<char16_t>(u'0' + index));
            facts.clearedTime = 1000.0f;
            levels.push_back(facts);
        }
        current = count > 0 ? 0 : -1;
    }

    std::vector<LevelFacts> levels;
    int32_t current = -1;
    std::vector<std::string> calls;
    std::map<int32_t, CSystem*> nodes;
    std::vector<CEntity*> runtimeEntities;
    std::function<void(int32_t)> onPrepare;
};

class GameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFlowGlobals();
        g_pBaseGame = new CBaseGame;
        g_pBaseGame->SetProjectFolder(folder.Wide().c_str());
        g_pBaseGame->SetProjectName(u"game");
        SetFrameTimeSource([] { return kFrameTime; });
        g_pEntityManager = new CEntityManager(GameEntityKinds());
        g_pSystemManager = new CSystemManager(GameSystemKinds());
        g_pVariableList = new CVariableList;
        // These globals point to members of the fixture, which is why TearDown deletes only the
        // four objects made with new.
        g_pFrontEndPages = &frontEnd;
        g_pLevelPlay = &levels;
        g_pGame = &game;
        g_pGameState = &game;
        EditorModeFlag = false;
        levels.Make(3);
    }
    void TearDown() override {
        delete g_pEntityManager;
        delete g_pSystemManager;
        delete g_pVariableList;
        delete g_pBaseGame;
        // Comes after the deletes, which still need the globals to find their objects.
        ResetFlowGlobals();
    }

    // An active, enabled player with the number.
    Player& AddPlayer(int32_t number, int32_t score = 0, int32_t lives = 3) {
        // The entity manager keeps the player, so the reference is good until DestroyAll or
        // TearDown.
        auto* player = static_cast<Player*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::Player)));
        player->Activate();
        *IntProperty(*player, u"Player Number") = number;
        *IntProperty(*player, u"Score") = score;
        *IntProperty(*player, u"Lives") = lives;
        return *player;
    }

    void Frames(int count) {
        // Each Update counts as a sixtieth of a second, so 60 frames make one second.
        for (int frame = 0; frame < count; ++frame) game.Update();
    }

    // Members are destroyed in reverse order, so the game goes before the levels and front end it
    // was connected to, and the folder goes last.
    testsupport::TempFolder folder;
    ScriptedFrontEnd frontEnd;
    ScriptedLevels levels;
    CGame game;
};

// The game stores modes as plain numbers, so tests convert the enum before comparing.
constexpr int32_t Mode(GameMode mode) { return ModeNumber(mode); }

}  // namespace gameworld
