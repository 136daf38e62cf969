/*
 * Writes a project file into a temporary folder, loads it through CProject and checks which of its
 * values reach the base game. Place makes the file and returns its path, and Load reads it and
 * hands the name, folder and settings on. The tests then look at the registry, the log and the
 * message boxes to see how a good file, a refused name, a missing file and a wrong one are told
 * apart. One test goes on to LoadParts and records the calls made to the editor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/project.h"
#include "flow/project_strings.h"
#include "platform/framework/window.h"
#include "tests/flow/game_fixture.h"
#include "tests/flow/recording_editor_link.h"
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
        // A marker to show that a load keeps the window width the base game already had.
        g_pBaseGame->Settings.WindowWidth = 640;
    }
    // The file written into the test's folder; its path as the game names it.
    std::u16string Place(const ProjectFileFields& fields) {
        // The file name stays the same whatever the fields say, so the stored project name can
        // differ from it.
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
    // The stored folder ends in a backslash, although the path was passed with a forward slash.
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectFolder), folder.Wide() + u"\\");
    EXPECT_EQ(g_pBaseGame->Settings.DesignWidth, 1920);
    EXPECT_EQ(g_pBaseGame->Settings.ControlScheme[1], 2);
    EXPECT_EQ(g_pBaseGame->Settings.WindowWidth, 640);
    EXPECT_EQ(g_ProjectStrings.lists[2][0], u"Gamma");
    EXPECT_NE(Registry().find("CloseSuccessful=dword:0\n"), std::string::npos) << Registry();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProjectLoad, TheEditorFloorResetsItsPagesOnceThePartsBeforeTheHudAreRead) {
    zovk::test::RecordingEditorLink editor;
    g_pEditorLink = &editor;
    ASSERT_TRUE(project.Load(Place({}), false));
    project.LoadParts(false);
    // Compared as a whole, so the order counts and a repeated reset would fail.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"reset pages after a project file", "reset pages"}));
}

TEST_F(ProjectLoad, ANameThatCouldLeaveTheFolderIsRefusedAndTheOldOneKept) {
    ProjectFileFields fields;
    fields.name = u"..\\..\\etc";
    // Load succeeds even though the name is refused; the refusal shows only in the kept name and
    // the log line.
    ASSERT_TRUE(project.Load(Place(fields), true));
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"zovk");
    EXPECT_NE(SystemLog().find("could leave the project folder"), std::string::npos) << SystemLog();
    EXPECT_EQ(Registry().find("CloseSuccessful"), std::string::npos);
}

TEST_F(ProjectLoad, AMissingFileIsLoggedAndAWrongOneShown) {
    // A file that cannot be opened is told in the log alone, without a box to dismiss.
    EXPECT_FALSE(project.Load(folder.Wide() + u"/none.qdp", true));
    EXPECT_NE(SystemLog().find("Error: Unable to open project file\n"), std::string::npos) << SystemLog();
    EXPECT_TRUE(boxes.empty());

    ProjectFileFields wrongTrailer;
    wrongTrailer.trailerMagic = "NotAProject0000000";
    // Differs from the current name, so that a name taken from the refused file would be noticed.
    wrongTrailer.name = u"Other";
    EXPECT_FALSE(project.Load(Place(wrongTrailer), true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(u"is not a valid Quillmoor file, or could not be read.\nPlease check"),
              std::u16string::npos);
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"zovk");
    EXPECT_EQ(g_pBaseGame->Settings.DesignWidth, 0);
    // The project has read 1920 before it meets the wrong trailer. The base game's 0 above shows
    // that nothing is passed on until the file has been accepted to its end.
    EXPECT_EQ(project.GetSettings().DesignWidth, 1920);
}

}  // namespace
