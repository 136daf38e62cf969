#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/basics/log_fixture.h"
#include "tests/support/bullet_record_writer.h"
#include "tests/support/child_process.h"
#include "tests/support/definitions_file_writer.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/project_writer.h"
#include "tests/support/refused_folder.h"
#include "tests/support/shield_record_writer.h"
#include "tests/support/sprite_sheet_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/weapon_def_writer.h"

namespace {

using zovk::test::kStampPattern;

// The NPC, weapon, bullet and shield definitions the writer's nodes name.
testsupport::BinaryWriter DefinitionsOfTheNodes() {
    constexpr int32_t kVersion = 28;
    testsupport::DefinitionsFileFields file;
    file.version = kVersion;
    testsupport::NodeRecordFields node;
    testsupport::NPCRecordFields npc;
    npc.entity.uid = node.definition;
    file.npcs.push_back(testsupport::NPCRecord(kVersion, npc));
    testsupport::WeaponDefFields weapon;
    weapon.base.uid = node.firstWeapon;
    weapon.bulletId = testsupport::EntityRecordFields{}.uid;
    file.weapons.push_back(testsupport::WeaponDefRecord(weapon, kVersion));
    file.bullets.push_back(testsupport::BulletRecord(kVersion, testsupport::BulletRecordFields{}));
    testsupport::ShieldRecordFields shield;
    shield.uid = node.shieldDefinition;
    file.shields.push_back(testsupport::ShieldRecord(kVersion, shield));
    return testsupport::DefinitionsFile(file);
}

const std::string kBanner = "\n" + std::string(53, '-') + "\nLog started: ";

// The player headless in a folder that holds only the release notes and the player's effects;
// its settings store and its shell opener (a script that notes what it was asked to open) lie
// in a second folder.
class PlayerRun : public ::testing::Test {
protected:
    void SetUp() override {
        game.Write("Release Notes.txt", "What is new.\n");
        // The smallest whole project: its file and two empty sprite sheets.
        testsupport::ProjectFile().WriteToFile(game.Path(), "zovk.qdp");
        for (const char* sheet : {"zovk.pas", "zovkex.pas"}) {
            testsupport::BinaryWriter().Bytes(testsupport::SpriteSheet{}.Bytes()).WriteToFile(game.Path(), sheet);
        }
        std::filesystem::copy(std::filesystem::path(ZOVK_PLAYER).parent_path() / "fx", game.Path() / "fx",
                              std::filesystem::copy_options::recursive);
        opener = tools.Path() / "open";
        tools.Write("open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (tools.Path() / "opened.txt").string() + "'\n");
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }

    using Environment = std::vector<std::pair<std::string, std::string>>;

    // changed: environment values that replace the usual ones.
    // prepare: run in the player's process before it starts (see ChildRun::prepare).
    testsupport::ChildResult Run(std::vector<std::string> options, const Environment& changed = {},
                                 std::function<bool()> prepare = {}) const {
        testsupport::ChildRun run;
        run.prepare = std::move(prepare);
        run.arguments = {ZOVK_PLAYER};
        run.arguments.insert(run.arguments.end(), options.begin(), options.end());
        run.folder = game.Path();
        // A sanitized player on a loaded machine takes minutes where a release one takes seconds.
        run.timeoutSeconds = 240;
        run.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        // Sound goes to the null device: the machine's sound clients start threads that can end
        // while the leak checker stops the player at exit, and crash it.
        run.set = {{"XDG_CONFIG_HOME", (tools.Path() / "config").string()},
                   {"XDG_CONFIG_DIRS", (tools.Path() / "machine").string()},
                   {"XDG_CACHE_HOME", (tools.Path() / "cache").string()},
                   {"XDG_STATE_HOME", (tools.Path() / "state").string()},
                   {"ZOVK_SHELL_OPEN", opener.string()},
                   {"ALSOFT_DRIVERS", "null"}};
        for (const auto& [name, value] : changed) {
            for (auto& entry : run.set) {
                if (entry.first == name) entry.second = value;
            }
        }
        return testsupport::RunChild(run);
    }

    std::string Registry() const { return tools.Read("config/Morvane/Quillmoor/registry.txt"); }

    // The opener runs on its own and may finish after the player; this waits for its lines.
    std::string OpenedAfterWaiting(size_t lines) const {
        for (int wait = 0; wait < 3000; ++wait) {
            const std::string opened = tools.Read("opened.txt");
            if (static_cast<size_t>(std::count(opened.begin(), opened.end(), '\n')) >= lines) return opened;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return tools.Read("opened.txt");
    }

    static std::string Describe(const testsupport::ChildResult& result) {
        return "exit " + std::to_string(result.exitCode) + ", signal " + std::to_string(result.signal) +
               "\nstdout:\n" + result.out + "\nstderr:\n" + result.err;
    }

    testsupport::TempFolder game;
    testsupport::TempFolder tools;
    std::filesystem::path opener;
};

TEST_F(PlayerRun, RunsHeadlessForTheFramesAskedAndEndsCleanly) {
    const testsupport::ChildResult result = Run({"-quitafterframe:120", "-noerrormsgboxes"});
    ASSERT_TRUE(result.finished) << Describe(result);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0) << Describe(result);

    const std::string log = game.Read("SystemLog.txt");
    EXPECT_EQ(log.rfind(kBanner, 0), 0u) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string("\nLog completed: ") + kStampPattern + "\n$"))) << log;
    // The start-up's steps in their order.
    const std::regex steps[] = {
        std::regex("\nQuillmoor - Version [0-9.]+\n"),
        std::regex("\nCreating window\\.\n"),
        std::regex("\nCreating a windowed device with width [0-9]+ and height [0-9]+\\.\n"),
        std::regex("\nInitialising PhysX\\.\n"),
        std::regex("\nInitialising BaseGame\\.\n"),
        std::regex("\nLog completed: "),
    };
    std::ptrdiff_t after = 0;
    for (const std::regex& step : steps) {
        std::smatch found;
        ASSERT_TRUE(std::regex_search(log.cbegin() + after, log.cend(), found, step)) << "after " << after << ":\n" << log;
        after += found.position(0) + 1;
    }

    // Every frame went through the frame renderer with all its effects.
    EXPECT_NE(log.find("FrameRender: Processing frame 20.\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error creating"), std::string::npos) << log;

    // No tilt-sensor library beside the player: no sensor, and nothing said about it.
    EXPECT_EQ(log.find("Sensor"), std::string::npos) << log;

    EXPECT_NE(Registry().find("CloseSuccessful=dword:1\n"), std::string::npos) << Registry();
    EXPECT_TRUE(std::regex_search(Registry(), std::regex("(^|\n)ZOVKVersion=dword:[1-9][0-9]*\n"))) << Registry();
    EXPECT_FALSE(tools.Exists("machine"));
    const std::regex errorLog(std::string("Game started: ") + kStampPattern + "\nGame finished: " + kStampPattern +
                              "\nNo Errors were reported\\.\n");
    EXPECT_TRUE(std::regex_match(game.Read("ErrorLog.txt"), errorLog)) << game.Read("ErrorLog.txt");
    // A folder that takes the logs keeps them: none go to the state folder.
    EXPECT_FALSE(tools.Exists("state"));
    EXPECT_EQ(result.err.find("The logs cannot be written"), std::string::npos) << result.err;
}

// A game folder that cannot take the logs, read-only or full: the player runs and ends as ever,
// its logs whole in the state folder, and standard error says once where they are.
TEST_F(PlayerRun, AGameFolderThatCannotTakeTheLogsSendsThemToTheStateFolder) {
    if (!testsupport::OwnMountsAllowed()) GTEST_SKIP() << "no mounts of a process's own here";
    for (const testsupport::Refusal how : {testsupport::Refusal::ReadOnly, testsupport::Refusal::Full}) {
        testsupport::TempFolder home;
        const testsupport::ChildResult result =
            Run({"-quitafterframe:30", "-noerrormsgboxes"}, {{"XDG_STATE_HOME", home.Path().string()}},
                [this, how] { return testsupport::RefuseWritesIn(game.Path(), how); });
        const int kase = static_cast<int>(how);
        ASSERT_TRUE(result.finished && result.exited) << kase << Describe(result);
        EXPECT_EQ(result.exitCode, 0) << kase << Describe(result);
        const std::string told = "The logs cannot be written in " + game.Path().string() + ": they are written in " +
                                 (home.Path() / "zovk").string() + " instead.\n";
        const size_t first = result.err.find(told);
        EXPECT_NE(first, std::string::npos) << kase << Describe(result);
        EXPECT_EQ(result.err.find(told, first + 1), std::string::npos) << kase << "told once: " << result.err;
        EXPECT_EQ(result.err.find("lost"), std::string::npos) << kase << result.err;

        const std::string log = home.Read("zovk/SystemLog.txt");
        EXPECT_EQ(log.rfind(kBanner, 0), 0u) << kase << log;
        EXPECT_NE(log.find("\nInitialising BaseGame.\n"), std::string::npos) << kase << log;
        EXPECT_TRUE(std::regex_search(log, std::regex(std::string("\nLog completed: ") + kStampPattern + "\n$")))
            << kase << log;
        const std::regex errorLog(std::string("Game started: ") + kStampPattern + "\nGame finished: " + kStampPattern +
                                  "\nNo Errors were reported\\.\n");
        EXPECT_TRUE(std::regex_match(home.Read("zovk/ErrorLog.txt"), errorLog)) << kase << home.Read("zovk/ErrorLog.txt");
        EXPECT_FALSE(game.Exists("SystemLog.txt")) << kase << "the refusing folder was the player's alone";
    }
}

TEST_F(PlayerRun, PreparesTheGameOfItsLevelMapAndEndsWithoutErrors) {
    testsupport::LevelMapFields map;
    map.levels[0].nodes = {testsupport::NodeRecordFields{}, testsupport::NodeRecordFields{},
                           testsupport::NodeRecordFields{}, testsupport::NodeRecordFields{}};
    map.levels[0].nodes[0].kind = 1;
    map.levels[0].nodes[1].uid = 11;
    // A player, which without model information stays a node, and an armed NPC.
    map.levels[0].nodes[2].uid = 12;
    map.levels[0].nodes[2].kind = 2;
    map.levels[0].nodes[3].uid = 13;
    map.levels[0].nodes[3].kind = 3;
    map.levels[0].videoName = u"None";  // the project ships no videos
    testsupport::LevelMapFile(map).WriteToFile(game.Path(), "zovk.zvm");
    DefinitionsOfTheNodes().WriteToFile(game.Path(), "zovk.zvd");
    const testsupport::ChildResult result = Run({"-quitafterframe:60", "-noerrormsgboxes"});
    ASSERT_TRUE(result.finished) << Describe(result);
    EXPECT_EQ(result.exitCode, 0) << Describe(result);

    const std::string log = game.Read("SystemLog.txt");
    size_t after = 0;
    for (const char* step : {"Preparing the Game\n", "Preparing Level\n", "Level Prepared\n", "Game Prepared\n",
                             "FrameRender: Processing frame 20.\n"}) {
        const size_t found = log.find(step, after);
        ASSERT_NE(found, std::string::npos) << step << " after " << after << ":\n" << log;
        after = found;
    }
    EXPECT_EQ(log.find("Error: No level found."), std::string::npos) << log;
    const std::regex errorLog(std::string("Game started: ") + kStampPattern + "\nGame finished: " + kStampPattern +
                              "\nNo Errors were reported\\.\n");
    EXPECT_TRUE(std::regex_match(game.Read("ErrorLog.txt"), errorLog)) << game.Read("ErrorLog.txt");
}

TEST_F(PlayerRun, OpensTheReleaseNotesOnlyOnTheFirstRunOfABuild) {
    const testsupport::ChildResult first = Run({"-quitafterframe:5", "-noerrormsgboxes"});
    ASSERT_TRUE(first.finished && first.exited && first.exitCode == 0) << Describe(first);
    const std::string opened = OpenedAfterWaiting(1);
    EXPECT_TRUE(std::regex_match(opened, std::regex(".*/Release Notes\\.txt\n"))) << opened;
    const std::string recorded = Registry();

    // Long enough for an opener started by mistake to have written its line.
    const testsupport::ChildResult second = Run({"-quitafterframe:30", "-noerrormsgboxes"});
    ASSERT_TRUE(second.finished && second.exited && second.exitCode == 0) << Describe(second);
    EXPECT_EQ(tools.Read("opened.txt"), opened);
    EXPECT_EQ(Registry(), recorded);
}

TEST_F(PlayerRun, ASettingsStoreAndAShellThatFailAreIgnored) {
    // A file where the user's configuration folder should be: no key can be made under it.
    tools.Write("not-a-folder", "");
    const testsupport::ChildResult result =
        Run({"-quitafterframe:5", "-noerrormsgboxes"},
            {{"XDG_CONFIG_HOME", (tools.Path() / "not-a-folder").string()},
             {"ZOVK_SHELL_OPEN", (tools.Path() / "no-such-opener").string()}});
    ASSERT_TRUE(result.finished && result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    const std::string log = game.Read("SystemLog.txt");
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string("\nLog completed: ") + kStampPattern + "\n$"))) << log;
    // The clean close falls back to the machine's key; the build is recorded for the user only.
    EXPECT_EQ(tools.Read("machine/Morvane/Quillmoor/registry.txt"), "CloseSuccessful=dword:1\n");
    EXPECT_FALSE(tools.Exists("opened.txt"));
    // The user's store that could not be written is said once, on standard error and in the log.
    const std::string said = "Error: The settings could not be written to " +
                             (tools.Path() / "not-a-folder/Morvane/Quillmoor/registry.txt").string() +
                             ": Not a directory.\n";
    const size_t first = result.err.find(said);
    EXPECT_NE(first, std::string::npos) << Describe(result);
    EXPECT_EQ(result.err.find("Error: The settings", first + 1), std::string::npos) << Describe(result);
    const size_t logged = log.find(said);
    EXPECT_NE(logged, std::string::npos) << log;
    EXPECT_EQ(log.find("Error: The settings", logged + 1), std::string::npos) << log;
}

TEST_F(PlayerRun, AFailedDeviceCreationTakesTheFatalPath) {
    // The null graphics system has one adapter.
    const testsupport::ChildResult result = Run({"-adapter:3", "-noerrormsgboxes"});
    ASSERT_TRUE(result.finished) << Describe(result);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_NE(result.exitCode, 0) << Describe(result);

    const std::string log = game.Read("SystemLog.txt");
    EXPECT_EQ(log.rfind(kBanner, 0), 0u) << log;
    EXPECT_TRUE(std::regex_search(
        log, std::regex(std::string("\nError: CreateDevice failed\\.  D3DERR_NOTAVAILABLE\nLog completed: ") +
                        kStampPattern + "\n$")))
        << log;
    EXPECT_EQ(log.find("Initialising PhysX"), std::string::npos) << log;
    EXPECT_NE(result.err.find("An error occurred and the Quillmoor has had to close down.  Information on this error "
                              "can be found in the file systemlog.txt\nPlease contact Morvane Customer Support ("),
              std::string::npos)
        << Describe(result);
    // The base game was never initialised: no page of the project recorded a clean close.
    EXPECT_EQ(Registry().find("CloseSuccessful"), std::string::npos) << Registry();
    EXPECT_FALSE(game.Exists("ErrorLog.txt"));
}

TEST_F(PlayerRun, APostEffectMissingBesideThePlayerTakesTheFatalPath) {
    std::filesystem::remove(game.Path() / "fx" / "Post" / "Post" / "PP_ScanLines.fx");
    const testsupport::ChildResult result = Run({"-quitafterframe:5", "-noerrormsgboxes"});
    ASSERT_TRUE(result.finished && result.exited) << Describe(result);
    EXPECT_NE(result.exitCode, 0) << Describe(result);
    const std::string log = game.Read("SystemLog.txt");
    EXPECT_NE(log.find("Error creating the post-processing effect. (.\\fx\\Post\\Post\\PP_ScanLines.fx)\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\nError: CreateDevice failed."), std::string::npos) << log;
}

TEST_F(PlayerRun, HelpListsTheOptionsAndExits) {
    const testsupport::ChildResult result = Run({"--help"});
    ASSERT_TRUE(result.finished && result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    EXPECT_NE(result.out.find("quitafterframe"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("noerrormsgboxes"), std::string::npos) << result.out;
    EXPECT_FALSE(game.Exists("SystemLog.txt"));
}

}  // namespace
