/*
 * Loads project files from a temporary folder through CProject and checks what reaches the base
 * game, the registry, the log, the message boxes and the editor. Place writes a file from its
 * fields and returns the path to hand to Load. Load takes the file into the project's own settings
 * and passes them on to the base game only if the file is accepted. The tests run from a good file
 * through a refused name, design sizes out of range and unreadable files to the particle
 * definitions that load along with the project.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/project/project.h"
#include "flow/project/project_strings.h"
#include "game/definitions/particle_def_manager.h"
#include "game/game_globals.h"
#include "platform/framework/window.h"
#include "platform/os/text.h"
#include "tests/flow/game_fixture.h"
#include "tests/flow/editor_link/recording_editor_link.h"
#include "tests/support/particle_def_writer.h"
#include "tests/support/project_writer.h"

namespace {

using testsupport::ProjectFile;
using testsupport::ProjectFileFields;

class ProjectLoad : public zovk::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_pBaseGame = new CBaseGame;
        g_pBaseGame->SetProjectName(u"zovk");
        // Set to a value of its own so that the first test can see a load leave it alone, although
        // the other settings are replaced.
        g_pBaseGame->Settings.WindowWidth = 640;
    }
    // The file written into the test's folder; its path as the game names it.
    std::u16string Place(const ProjectFileFields& fields) {
        // The file is game.qdp whatever name is stored in it, and each call overwrites the last
        // one.
        ProjectFile(fields).WriteToFile(folder.Path(), "game.qdp");
        return folder.Wide() + u"/game.qdp";
    }

    CProject project;
};

TEST_F(ProjectLoad, ARealProjectHandsItsFolderNameAndSettingsToTheBaseGame) {
    ProjectFileFields fields;
    fields.name = u"Star Raid";
    ASSERT_TRUE(project.Load(Place(fields), false));
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"Star Raid");
    EXPECT_EQ(framework::GetWindowTitle(), u"Star Raid");
    // The path went in with a forward slash before the file name; the folder is kept with a
    // closing backslash.
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectFolder), folder.Wide() + u"\\");
    EXPECT_EQ(g_pBaseGame->Settings.DesignWidth, 1920);
    EXPECT_EQ(g_pBaseGame->Settings.ControlScheme[1], 2);
    EXPECT_EQ(g_pBaseGame->Settings.WindowWidth, 640);
    EXPECT_EQ(g_ProjectStrings.lists[2][0], u"Gamma");
    // Here Load's second argument is false and the value is written; in the test of the refused
    // name it is true and the value is absent.
    EXPECT_NE(Registry().find("CloseSuccessful=dword:0\n"), std::string::npos) << Registry();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProjectLoad, EachLoadResetsTheEditorPagesAndThenListsTheFrontEndPages) {
    zovk::test::RecordingEditorLink editor;
    g_pEditorLink = &editor;
    ASSERT_TRUE(project.Load(Place({}), false));
    project.LoadParts(false);
    // The whole list is compared, so an extra, missing or swapped call fails. Each reset is
    // followed by a refresh of its own.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"reset pages after a project file", "refresh front-end page list",
                                                      "reset pages", "refresh front-end page list"}));
}

TEST_F(ProjectLoad, ANameThatCouldLeaveTheFolderIsRefusedAndTheOldOneKept) {
    ProjectFileFields fields;
    fields.name = u"..\\..\\etc";
    // A refused name does not fail the load: Load still returns true, and only the name is left as
    // it was.
    ASSERT_TRUE(project.Load(Place(fields), true));
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"zovk");
    EXPECT_NE(SystemLog().find("could leave the project folder"), std::string::npos) << SystemLog();
    EXPECT_EQ(Registry().find("CloseSuccessful"), std::string::npos);
}

// Texts are scaled by the screen over the design size: a size no screen has is taken as the
// default, and the file named, so that no font is made thousands of points high.
TEST_F(ProjectLoad, ADesignSizeOutOfAllProportionIsTheDefaultAndTheFileIsNamed) {
    // Both limits, 64 and 16384, are themselves allowed. One bad side replaces the pair: 1920 by 0
    // becomes 1280 by 720, not 1920 by 720.
    const struct {
        int32_t width, height;
        int32_t usedWidth, usedHeight;
    } cases[] = {{1, 720, 1280, 720},         {-1, 720, 1280, 720},       {8, 8, 1280, 720},
                 {1920, 0, 1280, 720},        {1920, 1 << 30, 1280, 720}, {64, 64, 64, 64},
                 {16384, 16384, 16384, 16384}, {3840, 2160, 3840, 2160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ProjectFileFields fields;
        fields.designWidth = c.width;
        fields.designHeight = c.height;
        // The log grows with each round, so its length is noted and only the text added after it
        // is searched.
        const size_t logged = SystemLog().size();
        ASSERT_TRUE(project.Load(Place(fields), true));
        EXPECT_EQ(g_pBaseGame->Settings.DesignWidth, c.usedWidth);
        EXPECT_EQ(g_pBaseGame->Settings.DesignHeight, c.usedHeight);
        const std::string log = SystemLog().substr(logged);
        const bool told = log.find("Error: Damaged file " + os::Utf16ToUtf8(folder.Wide()) + "/game.qdp, byte ") !=
                          std::string::npos;
        // The message must appear exactly when the size was replaced, so 64 by 64 and 3840 by 2160
        // have to pass without a word.
        EXPECT_EQ(told, c.usedWidth != c.width || c.usedHeight != c.height) << log;
        if (told) {
            EXPECT_NE(log.find(": a design size of " + std::to_string(c.width) + " by " + std::to_string(c.height) +
                               ", outside 64 to 16384; 1280 by 720 is used.\n"),
                      std::string::npos)
                << log;
        }
    }
}

TEST_F(ProjectLoad, AMissingFileIsLoggedAndAWrongOneShown) {
    // A missing file gives a log line but no box, while a file that exists and is not a project
    // gives a box.
    EXPECT_FALSE(project.Load(folder.Wide() + u"/none.qdp", true));
    EXPECT_NE(SystemLog().find("Error: Unable to open project file\n"), std::string::npos) << SystemLog();
    EXPECT_TRUE(boxes.empty());

    ProjectFileFields wrongTrailer;
    wrongTrailer.trailerMagic = "NotAProject0000000";
    // A name unlike the current one, so that anything passed on from the refused file would show
    // in the base game.
    wrongTrailer.name = u"Other";
    EXPECT_FALSE(project.Load(Place(wrongTrailer), true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(u"is not a valid Quillmoor file, or could not be read.\nPlease check"),
              std::u16string::npos);
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"zovk");
    EXPECT_EQ(g_pBaseGame->Settings.DesignWidth, 0);
    // The project object has already taken 1920 from the file when the trailer is refused, but the
    // base game still has 0, because the settings are handed over only after the whole file is
    // accepted.
    EXPECT_EQ(project.GetSettings().DesignWidth, 1920);
}

// The project's particle definitions load with the other parts, the manager starting again
// from nothing first.
TEST_F(ProjectLoad, TheProjectsParticleDefinitionsLoadAndAProjectWithoutThemHasNone) {
    auto definitions = std::make_unique<CParticleDefManager>();
    g_pParticleDefManager = definitions.get();
    ProjectFileFields fields;
    // The parts are found by the project's stored name, so it has to match game.zvt.
    fields.name = u"game";

    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "with a .zvt" : "without one");
        // Emptied so that the search for errors at the end of the round sees this round only.
        folder.Write("SystemLog.txt", "");
        std::filesystem::remove(folder.Path() / "game.zvt");
        if (withFile) {
            testsupport::ParticleDefFile(6, {testsupport::ParticleDefOf(4, u"Blast"), testsupport::ParticleDefOf(9)})
                .WriteToFile(folder.Path(), "game.zvt");
        }
        definitions->DeleteAll();
        ASSERT_TRUE(project.Load(Place(fields), false));
        EXPECT_EQ(definitions->GetDefinitionCount(), withFile ? 2u : 0u);
        // With the ids 4 and 9 loaded the next is 10, one above the highest; without a file the
        // numbering is back at 0.
        EXPECT_EQ(definitions->GetNextId(), withFile ? 10 : 0);
        ASSERT_EQ(definitions->FindParticleDef(4) != nullptr, withFile);
        EXPECT_EQ(SystemLog().find("Error"), std::string::npos) << SystemLog();
    }
    definitions->DeleteAll();
    // The global points at a manager this test owns, so it is cleared before the manager is
    // destroyed.
    g_pParticleDefManager = nullptr;
}

}  // namespace
