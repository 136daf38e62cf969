// A project chosen in the system's dialog, asked of the stand-in portal on a private bus: a
// cancelled dialog, a project that loads where it is, and a version-1 project of the data folder
// moved into a folder of its own before it loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/project/project.h"
#include "platform/os/text.h"
#include "tests/flow/game_fixture.h"
#include "tests/support/portal_stand_in.h"
#include "tests/support/project_writer.h"

namespace {

using testsupport::ProjectFile;
using testsupport::ProjectFileFields;

constexpr char16_t kUpgraded[] = u"Project successfully upgraded to be Version 2 compatible.";

// Gives each test a base game whose project folder is the temporary folder and whose data folder
// is Data below it. A test first sets the portal's answer, then calls project.Open, which asks the
// portal for a file; the log and the message boxes show what was reported.
class ProjectOpenDialog : public zovk::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The portal connects to the private bus by its address, so the bus has to exist first.
        portal = std::make_unique<testsupport::PortalStandIn>(bus.Address());
        ASSERT_TRUE(portal->Serving());
        // An upgrade does not make the Projects folder itself, as the last test shows, so it has
        // to be there beforehand.
        std::filesystem::create_directories(folder.Path() / "Data" / "Projects");
        g_pBaseGame = new CBaseGame;
        g_pBaseGame->SetProjectName(u"zovk");
        // The logs go to the project's folder.
        g_pBaseGame->SetProjectFolder((folder.Wide() + u"\\").c_str());
        // In another letter case than the folder has, as Windows names match whatever their case.
        g_pBaseGame->SetDataFolder(folder.Wide(u"DATA\\").c_str());
    }
    void TearDown() override {
        // The portal goes first, while the bus it is connected to, a member of the fixture, still
        // exists.
        portal.reset();
        GameFixture::TearDown();
    }

    // The path is relative to the temporary folder, and missing parent folders are made. The
    // stored name is given apart from the file name, so the two can differ.
    void WriteProject(const std::string& relative, const std::u16string& name) {
        ProjectFileFields fields;
        fields.name = name;
        const std::filesystem::path file = folder.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        ProjectFile(fields).WriteToFile(file.parent_path(), file.filename().string());
    }
    // In the portal's replies response 0 is success and 1 a cancel by the user. A success carries
    // the chosen files as URIs.
    void Choose(const std::string& relative) { portal->Answer({0, {"file://" + (folder.Path() / relative).string()}}); }
    // Directory iteration has no fixed order, so the names are sorted to compare with a literal
    // list. Folders are listed too, and an unexpected extra entry fails the comparison.
    std::vector<std::string> FilesIn(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / relative)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Reads the whole log afresh at each call, so the counts add up over a test. To check a single
    // step, a caller takes the count before it and compares the difference.
    size_t Count(const std::string& text) const {
        const std::string log = SystemLog();
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    // Declared before the portal, so it is destroyed after it.
    testsupport::PrivateSessionBus bus;
    std::unique_ptr<testsupport::PortalStandIn> portal;
    CProject project;
};

TEST_F(ProjectOpenDialog, TheDialogAsksForAProjectFileInTheProjectFolderAndACancelOrNoDesktopOpensNothing) {
    portal->Answer({1, {}});
    EXPECT_FALSE(project.Open(-1, false));
    const auto requests = portal->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "OpenFile");
    EXPECT_EQ(requests[0].title, "Select QDP file");
    // The project folder was set with a closing backslash; the dialog gets the same folder as a
    // native path with a closing slash.
    EXPECT_EQ(requests[0].currentFolder, folder.Path().string() + "/");
    // The portal's glob patterns tell upper from lower case, so each letter of the extension is
    // given in both cases and a file ending in .QDP can be picked as well.
    EXPECT_NE(requests[0].options.find("[('QDP', [(uint32 0, '*.[qQ][dD][pP]')])]"), std::string::npos)
        << requests[0].options;
    // With nobody left on the bus to answer, Open must come back with false just as after a
    // cancel.
    portal.reset();
    EXPECT_FALSE(project.Open(-1, false));
    // Two lines, one for the cancelled dialog and one for the missing portal.
    EXPECT_EQ(Count("Unable to open project file"), 2u) << SystemLog();
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"zovk");
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectFolder), folder.Wide() + u"\\");
    EXPECT_EQ(Registry().find("CloseSuccessful"), std::string::npos);
    EXPECT_TRUE(boxes.empty());
}

// Only a file of the data folder itself is a version-1 project; one in a folder below it is not.
TEST_F(ProjectOpenDialog, AProjectOutsideTheDataFolderLoadsWhereItIs) {
    // The stored name Star Raid differs from the file name and from the second folder. The project
    // name checked below must therefore come out of the file, and the folder out of the chosen
    // path.
    for (const std::string place : {"Elsewhere/Star Raid", "Data/Projects/raid"}) {
        SCOPED_TRACE(place);
        WriteProject(place + "/raid.qdp", u"Star Raid");
        Choose(place + "/raid.qdp");
        ASSERT_TRUE(project.Open(-1, false)) << SystemLog();
        EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"Star Raid");
        EXPECT_EQ(std::u16string(g_pBaseGame->ProjectFolder), os::Utf8ToUtf16((folder.Path() / place).string()) + u"\\");
        // Loading adds nothing beside the project file, neither copied parts nor a log.
        EXPECT_EQ(FilesIn(place), std::vector<std::string>{"raid.qdp"});
    }
    // The one entry is the folder this test made itself; an upgrade would have added another.
    EXPECT_EQ(FilesIn("Data/Projects"), std::vector<std::string>{"raid"});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProjectOpenDialog, AVersionOneProjectOfTheDataFolderIsCopiedIntoAFolderOfItsOwnAndLoadsFromThere) {
    // Three kinds of file lie beside each other: those named after the project keep their names
    // when copied, those named zovk are renamed to it, so that zovk.zvd arrives as old.zvd, and
    // other.zvm must stay behind.
    WriteProject("Data/old.qdp", u"old");
    folder.Write("Data/old.zvb", "behaviours");
    folder.Write("Data/old_icon.jpg", "icon");
    folder.Write("Data/old_project_icon.jpg", "project icon");
    folder.Write("Data/zovk.zvd", "definitions");
    folder.Write("Data/zovk.pas", "sprites");
    folder.Write("Data/other.zvm", "another project's level");
    Choose("Data/old.qdp");
    ASSERT_TRUE(project.Open(-1, false)) << SystemLog();
    // The list is exact, so a copied other.zvm would fail here.
    EXPECT_EQ(FilesIn("Data/Projects/old"), (std::vector<std::string>{"old.pas", "old.qdp", "old.zvb", "old.zvd",
                                                                       "old_icon.jpg", "old_project_icon.jpg"}));
    // The copy is the same byte for byte, and the file in the data folder is still there to
    // compare with.
    EXPECT_EQ(folder.Read("Data/Projects/old/old.qdp"), folder.Read("Data/old.qdp"));
    EXPECT_EQ(folder.Read("Data/Projects/old/old.zvd"), "definitions");
    EXPECT_EQ(folder.Read("Data/Projects/old/old.pas"), "sprites");
    EXPECT_EQ(folder.Read("Data/Projects/old/old_project_icon.jpg"), "project icon");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Upgrade");
    EXPECT_EQ(boxes[0].text, kUpgraded);
    EXPECT_EQ(boxes[0].icon, os::MessageBoxIcon::Information);
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"old");
    // The new folder is put together from the data folder's spelling, DATA, and a lower-case
    // projects, while the disk has Data/Projects. The reads above show that the files still landed
    // in the existing folder.
    EXPECT_EQ(std::u16string(g_pBaseGame->ProjectFolder), folder.Wide(u"DATA\\projects\\old\\"));
    EXPECT_EQ(Count("Unable to"), 0u) << SystemLog();
    // The log stays where it was begun and does not move along with the project folder.
    EXPECT_FALSE(folder.Exists("Data/Projects/old/SystemLog.txt"));
}

TEST_F(ProjectOpenDialog, AnUpgradeWhoseFolderExistsOrCannotBeMadeIsShownAndLoadsNothing) {
    const struct {
        const char* what;
        bool projectsFolder;
        const char16_t* text;
    } cases[] = {
        {"a project of that name", true,
         u"Project could not be upgraded to version 2 because a project exists with the same name."},
        {"no projects folder", false, u"Project could not be upgraded to version 2."},
    };
    WriteProject("Data/old.qdp", u"old");
    folder.Write("Data/zovk.zvd", "definitions");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts without the folder. The first then makes Projects/old by writing a
        // file into it, and the second leaves even Projects missing.
        std::filesystem::remove_all(folder.Path() / "Data" / "Projects");
        if (c.projectsFolder) folder.Write("Data/Projects/old/kept.txt", "kept");
        boxes.clear();
        // The log carries over from round to round, so the count is taken before Open and must
        // rise by exactly one.
        const size_t failures = Count("Unable to upgrade project " + (folder.Path() / "Data/old.qdp").string());
        Choose("Data/old.qdp");
        EXPECT_FALSE(project.Open(-1, false));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, u"Upgrade");
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].icon, os::MessageBoxIcon::Warning);
        EXPECT_EQ(Count("Unable to upgrade project " + (folder.Path() / "Data/old.qdp").string()), failures + 1)
            << SystemLog();
        // An existing folder is neither merged into nor emptied, and a missing Projects folder is
        // not created on the way to the failure.
        if (c.projectsFolder) EXPECT_EQ(FilesIn("Data/Projects/old"), std::vector<std::string>{"kept.txt"});
        else EXPECT_FALSE(folder.Exists("Data/Projects"));
        // A failed upgrade leaves the base game on the project it had, both in name and in folder.
        EXPECT_EQ(std::u16string(g_pBaseGame->ProjectName), u"zovk");
        EXPECT_EQ(std::u16string(g_pBaseGame->ProjectFolder), folder.Wide() + u"\\");
    }
}

}  // namespace
