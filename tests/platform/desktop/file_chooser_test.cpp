#include "platform/desktop/file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/file_uri.h"
#include "platform/desktop/portal_options.h"
#include "platform/desktop/session_bus.h"
#include "tests/support/portal_stand_in.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::PortalAnswer;
using testsupport::ScopedEnvironment;

// One call of the refuse callback: the path turned down and the reason.
struct Refusal {
    std::string path;
    desktop::ChoiceProblem problem;
};

// The dialog over a private bus of its own, with or without the stand-in portal on it.
class FileChooser : public ::testing::Test {
protected:
    void SetUp() override {
        bus = std::make_unique<testsupport::PrivateSessionBus>();
        // The portal needs the address of a running bus, so the bus comes first here and goes last
        // in TearDown.
        portal = std::make_unique<testsupport::PortalStandIn>(bus->Address());
        ASSERT_TRUE(portal->Serving());
    }

    void TearDown() override {
        portal.reset();
        bus.reset();
    }

    // Nothing is percent-encoded here, so the name must not contain characters such as spaces. The
    // first test writes its %20 by hand for that reason.
    std::string Uri(const std::string& relative) const { return "file://" + (folder.Path() / relative).string(); }
    std::string Path(const std::string& relative) const { return (folder.Path() / relative).string(); }

    // Opening demands that the file exists, while saving demands the folder and a question before
    // replacing. The callbacks hold a pointer to the fixture, so a request must not outlive it.
    desktop::FileChooserRequest Request(bool save) {
        desktop::FileChooserRequest request;
        request.save = save;
        request.title = save ? "Save Level" : "Choose Texture";
        request.parentWindow = "x11:4a00007";
        request.folder = folder.Path().string();
        request.filters = {{"Textures", {"*.png", "*.TGA"}}, {"All Files", {"*.*"}}};
        request.fileMustExist = !save;
        request.folderMustExist = save;
        request.askBeforeReplacing = save;
        request.refuse = [this](const std::string& path, desktop::ChoiceProblem problem) {
            refusals.push_back({path, problem});
        };
        request.confirmReplace = [this](const std::string& path) {
            asked.push_back(path);
            // The answer is read at the time of the call, so a test can change replace after it
            // has built the request.
            return replace;
        };
        return request;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    std::unique_ptr<testsupport::PortalStandIn> portal;
    std::vector<Refusal> refusals;
    std::vector<std::string> asked;
    bool replace = false;
};

TEST_F(FileChooser, AnOpenedFileIsTheOneChosenAndThePortalIsAskedWithTheRequestsFiltersAndFolder) {
    folder.Write("a b.png", "x");
    // Response 0 means the user made a choice. The escaped space must come back as a real one in
    // the returned path.
    portal->Answer({0, {"file://" + folder.Path().string() + "/a%20b.png"}});
    EXPECT_EQ(desktop::ChooseFile(Request(false)), Path("a b.png"));
    const auto requests = portal->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "OpenFile");
    EXPECT_EQ(requests[0].title, "Choose Texture");
    EXPECT_EQ(requests[0].parentWindow, "x11:4a00007");
    EXPECT_EQ(requests[0].currentFolder, folder.Path().string());
    // Each letter of a pattern becomes a pair of both cases, and *.* becomes a plain * so that
    // names without a dot match too. In this text form only the first number of the array carries
    // its type.
    EXPECT_NE(requests[0].options.find("'filters': <[('Textures', [(uint32 0, '*.[pP][nN][gG]'), (0, '*.[tT][gG][aA]')]), "
                                       "('All Files', [(0, '*')])]>"),
              std::string::npos)
        << requests[0].options;
    EXPECT_NE(requests[0].options.find("'current_filter': <('Textures'"), std::string::npos);
    EXPECT_NE(requests[0].options.find("'modal': <true>"), std::string::npos);
}

TEST_F(FileChooser, AFileThatDoesNotExistIsRefusedAndTheDialogShownAgainWhereTheUserWas) {
    std::filesystem::create_directories(folder.Path() / "sub");
    folder.Write("sub/model.x", "x");
    // The first answer names a missing file, which is reported and brings up a second dialog. The
    // second answer exists only once the default extension is added, turning sub/model into
    // sub/model.x.
    portal->Answer({0, {Uri("sub/gone.png")}});
    portal->Answer({0, {Uri("sub/model")}});
    desktop::FileChooserRequest request = Request(false);
    request.defaultExtension = "x";
    EXPECT_EQ(desktop::ChooseFile(request), Path("sub/model.x"));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].path, Path("sub/gone.png"));
    EXPECT_EQ(refusals[0].problem, desktop::ChoiceProblem::FileNotFound);
    const auto requests = portal->Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The second dialog opens in the folder of the refused choice, not in the one the request
    // named.
    EXPECT_EQ(requests[1].currentFolder, Path("sub"));
}

TEST_F(FileChooser, SavingOverAFileAsksFirstAndANameWithoutExtensionTakesTheDefault) {
    folder.Write("level.zvm", "old");
    // Four answers make four dialogs: two refusals to replace, one missing folder, then fresh,
    // which becomes fresh.zvm. That file does not exist, so no question is asked about it and
    // asked holds two entries.
    portal->Answer({0, {Uri("level.zvm")}});
    portal->Answer({0, {Uri("level.zvm")}});
    portal->Answer({0, {Uri("missing/new.zvm")}});
    portal->Answer({0, {Uri("fresh")}});
    desktop::FileChooserRequest request = Request(true);
    request.fileName = "level.zvm";
    request.defaultExtension = "zvm";
    // Not replaced: asked again; then a folder that does not exist; then a new name.
    EXPECT_EQ(desktop::ChooseFile(request), Path("fresh.zvm"));
    EXPECT_EQ(asked, (std::vector<std::string>{Path("level.zvm"), Path("level.zvm")}));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].problem, desktop::ChoiceProblem::FolderNotFound);
    const auto requests = portal->Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "SaveFile");
    EXPECT_EQ(requests[0].currentName, "level.zvm");

    // The same request now gets a yes, and one dialog is enough.
    replace = true;
    portal->Answer({0, {Uri("level.zvm")}});
    EXPECT_EQ(desktop::ChooseFile(request), Path("level.zvm"));
    EXPECT_EQ(folder.Read("level.zvm"), "old") << "the dialog only chooses";
}

TEST_F(FileChooser, ACancelAFailedDialogOrAnAnswerThatIsNoLocalFileChoosesNothing) {
    folder.Write("a.png", "x");
    // The cases are a cancel that still carries a file, a dialog that failed, a choice with no
    // file, a web address, and a file URI naming another host. The file itself exists, so a
    // missing file cannot be the reason for an empty result.
    for (const PortalAnswer& answer : {PortalAnswer{1, {Uri("a.png")}}, PortalAnswer{2, {}}, PortalAnswer{0, {}},
                                       PortalAnswer{0, {"https://example.invalid/a.png"}},
                                       PortalAnswer{0, {"file://elsewhere" + Path("a.png")}}}) {
        portal->Answer(answer);
        EXPECT_EQ(desktop::ChooseFile(Request(false)), std::nullopt) << answer.response;
    }
    // Once the stand-in has no answers left it cancels, as a user who closes the dialog.
    EXPECT_EQ(desktop::ChooseFile(Request(true)), std::nullopt);
    EXPECT_TRUE(refusals.empty());
}

TEST_F(FileChooser, WithoutAPortalOnTheBusNothingIsChosen) {
    // The bus itself keeps running, so this covers a desktop where the bus answers but no portal
    // is there.
    portal.reset();
    EXPECT_EQ(desktop::ChooseFile(Request(false)), std::nullopt);
}

TEST(SessionBus, WithoutABusOrWithAnAddressThatWouldStartAProgramNothingIsAskedOrStarted) {
    testsupport::TempFolder folder;
    // The runtime folder is pointed at an empty one, so that no bus of the machine running the
    // test can be found there.
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder.Path().c_str());
    {
        const ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", nullptr);
        EXPECT_EQ(desktop::SessionBusAddress(), std::nullopt);
        EXPECT_EQ(desktop::ChooseFile({}), std::nullopt);
    }
    const std::string marker = (folder.Path() / "started").string();
    // A D-Bus address can name a program to run, and the first one here would create the marker
    // file. The second hides its autolaunch behind a plain socket, as an address may list
    // alternatives separated by semicolons, so the whole list has to be looked at.
    for (const std::string& address : {"unixexec:path=/usr/bin/touch,argv0=touch,argv1=" + marker,
                                       std::string("unix:path=/nowhere;autolaunch:"), std::string("launchd:env=X")}) {
        const ScopedEnvironment set("DBUS_SESSION_BUS_ADDRESS", address.c_str());
        EXPECT_EQ(desktop::SessionBusAddress(), std::nullopt) << address;
        EXPECT_EQ(desktop::ChooseFile({}), std::nullopt) << address;
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    const ScopedEnvironment set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere");
    // A plain socket address is handed back unchanged although nothing listens there. The failure
    // shows only when ChooseFile tries to connect.
    EXPECT_EQ(desktop::SessionBusAddress(), "unix:path=/nowhere");
    EXPECT_EQ(desktop::ChooseFile({}), std::nullopt) << "a bus that does not answer";
}

TEST(PortalOptions, PatternsMatchWhateverTheCaseAndTheWindowsAllFilesPatternMatchesEverything) {
    EXPECT_EQ(desktop::CaseBlindPattern("*.png"), "*.[pP][nN][gG]");
    EXPECT_EQ(desktop::CaseBlindPattern("level_?.ZVM"), "[lL][eE][vV][eE][lL]_?.[zZ][vV][mM]");
    EXPECT_EQ(desktop::CaseBlindPattern("*.*"), "*");
    // Digits, dots, underscores and wildcards have no other case and stay as they are.
    EXPECT_EQ(desktop::CaseBlindPattern("*.7z"), "*.7[zZ]");
}

TEST(FileUri, OnlyAFileUriOfThisMachineGivesAPath) {
    // The escapes are decoded byte by byte: %C3%A9 becomes the two UTF-8 bytes of one accented
    // letter. An empty host and localhost both mean this machine.
    EXPECT_EQ(desktop::PathFromFileUri("file:///home/u/a%20b%C3%A9.png"), "/home/u/a b\xC3\xA9.png");
    EXPECT_EQ(desktop::PathFromFileUri("file://localhost/tmp/x"), "/tmp/x");
    EXPECT_EQ(desktop::PathFromFileUri("file://server/tmp/x"), std::nullopt);
    EXPECT_EQ(desktop::PathFromFileUri("sftp://server/tmp/x"), std::nullopt);
    EXPECT_EQ(desktop::PathFromFileUri("relative/x"), std::nullopt);
}

}  // namespace
