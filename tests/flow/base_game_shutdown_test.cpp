/*
 * Checks what CBaseGame::Shutdown releases, and in which order, by putting objects straight into
 * the globals instead of running Initialise. The recording pages and systems append to one list of
 * events in the fixture, so a test can compare the whole sequence. Shutdown takes over what it
 * finds there: pages, error log and system manager are gone and their pointers null afterwards.
 * The tests also cover the clean close in the registry, a last attempt to save high scores, and a
 * second Shutdown, which must change nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/editor_link/editor_page.h"
#include "flow/project/project.h"
#include "game/game_globals.h"
#include "game/systems/system_manager.h"
#include "platform/os/text.h"
#include "tests/flow/game_fixture.h"
#include "tests/flow/editor_link/recording_editor_link.h"

namespace {

using Events = std::vector<std::string>;

// Pages that say when they are uninitialised and when they go.
class RecordingPage : public CEditorPage {
public:
    // The page only borrows the list and still writes to it from its destructor, so the list has
    // to outlive the page.
    RecordingPage(Events* events, int index) : m_events(events), m_index(index) {}
    ~RecordingPage() override { m_events->push_back("delete " + std::to_string(m_index)); }
    void Uninitialise() override { m_events->push_back("uninitialise " + std::to_string(m_index)); }

private:
    Events* m_events;
    int m_index;
};

// Slot 0 needs a real CProject, since the clean close is recorded through it; a plain recording
// page would not do. Its index is therefore fixed at 0.
class RecordingProject : public CProject {
public:
    explicit RecordingProject(Events* events) : m_events(events) {}
    ~RecordingProject() override { m_events->push_back("delete 0"); }
    // The base version is not called, so the event is all that happens here.
    void Uninitialise() override { m_events->push_back("uninitialise 0"); }

private:
    Events* m_events;
};

class BaseGameShutdown : public zovk::test::GameFixture {
protected:
    // The pages the player makes (0, 2 and 4) and one at the end of the table.
    void MakePages() {
        // The table takes over these objects, and the tests never delete them; Shutdown does.
        g_EditorPages.pages[0] = new RecordingProject(&events);
        // The slots between these indices stay null, so Shutdown also has to step over gaps.
        for (int index : {2, 4, 11}) g_EditorPages.pages[index] = new RecordingPage(&events, index);
    }
    void OpenErrorLog() {
        g_pErrorLog = new CErrorLog;
        g_pErrorLog->Open();
    }

    Events events;
};

TEST_F(BaseGameShutdown, ANeverInitialisedGameReleasesNothingAndRecordsNoCleanClose) {
    CBaseGame game;
    game.Shutdown();
    EXPECT_FALSE(folder.Exists("config"));
    EXPECT_FALSE(folder.Exists("machine"));
    EXPECT_EQ(g_pErrorLog, nullptr);
    EXPECT_FALSE(folder.Exists("ErrorLog.txt"));
    // The loop covers the whole table, so a page made by Shutdown itself would show too.
    for (CEditorPage* page : g_EditorPages.pages) EXPECT_EQ(page, nullptr);
}

// A high-score table the disk refused during play is written once more at the close; refused
// again, a message box names the file and the reason, for the scores are lost then.
TEST_F(BaseGameShutdown, HighScoresTheDiskRefusedAreTriedAgainAndALastFailureIsShown) {
    for (const bool freedBeforeClose : {true, false}) {
        // The first round leaves game.hst as a file, which has to go before the second can make a
        // folder of that name.
        std::filesystem::remove_all(folder.Path() / "game.hst");
        // Writing a file below game.hst makes game.hst a folder, so the score table cannot be
        // opened for writing under that name.
        folder.Write("game.hst/in the way", "");
        g_pBaseGame = new CBaseGame;
        g_pBaseGame->SetProjectFolder(folder.Wide().c_str());
        g_pBaseGame->SetProjectName(u"game");
        g_pGame = new CGame;
        g_pGame->AddHighScore(700, u"DOT");
        // The folder still being there shows that the write during play could not succeed and that
        // the score exists only in memory.
        ASSERT_TRUE(folder.Exists("game.hst/in the way"));
        // In the first round the name is free again, so the attempt at the close succeeds; in the
        // second it fails once more.
        if (freedBeforeClose) std::filesystem::remove_all(folder.Path() / "game.hst");
        // Drops whatever was shown earlier, so that only boxes from Shutdown are counted.
        boxes.clear();
        g_pBaseGame->Shutdown();
        delete g_pBaseGame;
        g_pBaseGame = nullptr;
        // The game joins folder and file name with a backslash, and the messages show the path in
        // that form.
        const std::string file = os::Utf16ToUtf8(folder.Wide()) + "\\game.hst";
        if (freedBeforeClose) {
            EXPECT_EQ(folder.Read("game.hst").size(), 340u);
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(os::Utf16ToUtf8(boxes[0].text),
                  "The high scores could not be written to " + file + ": Is a directory.\n\nThe new scores are lost.");
        EXPECT_EQ(boxes[0].icon, os::MessageBoxIcon::Error);
        // The log has the same message on one line with a prefix, where the box has a blank line
        // between its sentences.
        EXPECT_NE(SystemLog().find("Error: The high scores could not be written to " + file +
                                   ": Is a directory. The new scores are lost.\n"),
                  std::string::npos)
            << SystemLog();
    }
}

TEST_F(BaseGameShutdown, RecordsTheCleanCloseThroughThePageOfTheProject) {
    // Starts from an unclean close, with a second value beside it that has to survive the change.
    folder.Write("config/Morvane/Quillmoor/registry.txt", "ZOVKVersion=dword:100\nCloseSuccessful=dword:0\n");
    MakePages();
    CBaseGame game;
    game.Shutdown();
    EXPECT_NE(Registry().find("CloseSuccessful=dword:1\n"), std::string::npos) << Registry();
    // The old value must be replaced; a second line added after it would pass the check above.
    EXPECT_EQ(Registry().find("CloseSuccessful=dword:0"), std::string::npos) << Registry();
    EXPECT_NE(Registry().find("ZOVKVersion=dword:100\n"), std::string::npos) << Registry();
    EXPECT_FALSE(folder.Exists("machine"));
}

TEST_F(BaseGameShutdown, WithoutThePageOfTheProjectNoCleanCloseIsRecorded) {
    // There is a page to release, but slot 0 is empty. The page still goes in the usual way, while
    // nothing is written to the registry.
    g_EditorPages.pages[2] = new RecordingPage(&events, 2);
    CBaseGame game;
    game.Shutdown();
    EXPECT_FALSE(folder.Exists("config"));
    EXPECT_EQ(events, (Events{"uninitialise 2", "delete 2"}));
}

TEST_F(BaseGameShutdown, UninitialisesAndDeletesEachPageInTableOrderThenClosesTheErrorLog) {
    MakePages();
    OpenErrorLog();
    // One error gives the closing line something to count, so the log must end with 1 Error was
    // reported.
    g_pErrorLog->LogError(u"Missing sprite %s", u"ship.png");
    CBaseGame game;
    game.Shutdown();
    // Each page is uninitialised and deleted before the next one is touched; uninitialising them
    // all first would give another sequence.
    EXPECT_EQ(events, (Events{"uninitialise 0", "delete 0", "uninitialise 2", "delete 2", "uninitialise 4", "delete 4",
                              "uninitialise 11", "delete 11"}));
    for (CEditorPage* page : g_EditorPages.pages) EXPECT_EQ(page, nullptr);
    EXPECT_EQ(g_pErrorLog, nullptr);
    // The times differ from run to run, so they are matched by a pattern. The match covers the
    // whole log, so an extra line would fail it.
    const std::regex closed(std::string("Game started: ") + zovk::test::kStampPattern +
                            "\nMissing sprite ship.png\nGame finished: " + zovk::test::kStampPattern +
                            "\n1 Error was reported.\n");
    EXPECT_TRUE(std::regex_match(ErrorLog(), closed)) << ErrorLog();
}

TEST_F(BaseGameShutdown, ShutsTheEditorFloorDownBeforeThePagesGo) {
    MakePages();
    // The link lives on the stack, so Shutdown may call it but must not delete it.
    zovk::test::RecordingEditorLink editor;
    g_pEditorLink = &editor;
    CBaseGame game;
    game.Shutdown();
    EXPECT_EQ(editor.calls, std::vector<std::string>{"shutdown"});
    EXPECT_EQ(g_EditorPages.pages[2], nullptr);
    EXPECT_EQ(events.front(), "uninitialise 0") << "the pages went after it";
}

TEST_F(BaseGameShutdown, ASecondShutdownReleasesNothingAgain) {
    MakePages();
    OpenErrorLog();
    CBaseGame game;
    game.Shutdown();
    const Events once = events;
    const std::string errorLog = ErrorLog();
    // With the folder gone, a second record of the clean close would have to create it again,
    // which the last check would notice.
    std::filesystem::remove_all(folder.Path() / "config");
    game.Shutdown();
    EXPECT_EQ(events, once);
    // Closing the log twice would add another finishing line.
    EXPECT_EQ(ErrorLog(), errorLog);
    EXPECT_FALSE(folder.Exists("config"));
}

// A system that says when it is cleaned up.
class RecordingSystem : public CSystem {
public:
    // Static because the manager creates the systems through the kind table, which leaves no place
    // to pass the list in. It must be set before any system is cleaned up.
    static inline Events* events = nullptr;
    void Cleanup() override { events->push_back("cleanup " + std::to_string(GetUID())); }
};

TEST_F(BaseGameShutdown, CleansUpAndDeletesEverySystemWithTheSystemManager) {
    SystemKindTable kinds{};
    // Only kind 8 has a constructor in this table, so the test creates systems of that kind alone.
    kinds[8] = &ConstructKind<CSystem, RecordingSystem>;
    RecordingSystem::events = &events;
    g_pSystemManager = new CSystemManager(kinds);
    for (int32_t uid : {5, 6}) g_pSystemManager->CreateSystem(8)->SetUID(uid);
    CBaseGame game;
    game.Shutdown();
    EXPECT_EQ(g_pSystemManager, nullptr);
    // The systems are cleaned up in the order they were created, 5 before 6, and once each.
    EXPECT_EQ(events, (Events{"cleanup 5", "cleanup 6"}));
}

}  // namespace
