#include "engine/gui/open_file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/message_box.h"
#include "platform/os/question_box.h"
#include "platform/os/text.h"
#include "tests/support/portal_stand_in.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_view_literals;

// Pairs of label and patterns, each ended by a null character. The sv suffix keeps the length,
// where a plain pointer would end at the first null.
constexpr std::u16string_view kTextures = u"Textures\0*.png;*.tga\0All Files\0*.*\0"sv;

// The dialog against the stand-in portal on a private bus, with the boxes it shows recorded and
// its questions answered by the test.
class OpenFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        portal = std::make_unique<testsupport::PortalStandIn>(bus.Address());
        ASSERT_TRUE(portal->Serving());
        os::SetMessageBoxSink([this](std::u16string_view, std::u16string_view text, os::MessageBoxIcon) {
            boxes.emplace_back(text);
        });
        os::SetQuestionBoxSink([this](std::u16string_view caption, std::u16string_view text) {
            questions.push_back(std::u16string(caption) + u"|" + std::u16string(text));
            // Read when the question is put, so a test can change the reply between two calls.
            return replace;
        });
    }

    void TearDown() override {
        // The sinks hold this fixture's address, so they are emptied before it goes away.
        os::SetMessageBoxSink({});
        os::SetQuestionBoxSink({});
        portal.reset();
    }

    std::string Uri(const std::string& relative) const { return "file://" + (folder.Path() / relative).string(); }
    std::u16string Path(const std::string& relative) const {
        return os::Utf8ToUtf16((folder.Path() / relative).string());
    }

    bool Open(std::u16string_view filter = kTextures, const char16_t* name = nullptr) {
        // The folder is given as the game writes it, with a capital and a trailing backslash,
        // while the tests create it as "textures". The true asks for an existing file; the tests
        // that save pass false.
        return OpenFileDialog(u"Choose Texture", filter, folder.Wide(u"Textures\\").c_str(), nullptr, 0, true, out,
                              std::size(out), name);
    }

    testsupport::TempFolder folder;
    testsupport::PrivateSessionBus bus;
    std::unique_ptr<testsupport::PortalStandIn> portal;
    std::vector<std::u16string> boxes;
    std::vector<std::u16string> questions;
    bool replace = false;
    // Filled with a known text so that a failed call can be shown to have written nothing.
    char16_t out[2048] = u"untouched";
};

TEST_F(OpenFileDialogTest, AChosenFileComesBackAsItsPathAndThePortalSeesTheFiltersAndTheFolder) {
    folder.Write("textures/grass.png", "x");
    portal->Answer({0, {Uri("textures/grass.png")}});
    ASSERT_TRUE(Open());
    EXPECT_EQ(std::u16string(out), Path("textures/grass.png"));
    const auto requests = portal->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "OpenFile");
    EXPECT_EQ(requests[0].title, "Choose Texture");
    // The game's folder with its backslashes and letter case, as the file layer finds it.
    EXPECT_EQ(requests[0].currentFolder, (folder.Path() / "textures").string() + "/");
    // A pattern letter turns into a pair of both cases, so "*.png" also finds "GRASS.PNG", and
    // "*.*" becomes "*", which takes names without a dot too.
    EXPECT_NE(requests[0].options.find("[('Textures', [(uint32 0, '*.[pP][nN][gG]'), (0, '*.[tT][gG][aA]')]), "
                                       "('All Files', [(0, '*')])]"),
              std::string::npos)
        << requests[0].options;
}

TEST_F(OpenFileDialogTest, ACancelOrNoPortalAnswersFalseAndLeavesThePathUntouched) {
    portal->Answer({1, {}});
    EXPECT_FALSE(Open());
    EXPECT_EQ(std::u16string(out), u"untouched");
    // With the service gone from the bus the call has to fail by itself, since no answer can come.
    portal.reset();
    EXPECT_FALSE(Open());
    EXPECT_EQ(std::u16string(out), u"untouched");
}

TEST_F(OpenFileDialogTest, AMissingFileIsToldAndAnExistingOneReplacedOnlyWhenTheUserSaysSo) {
    folder.Write("levels/one.zvm", "x");
    portal->Answer({0, {Uri("levels/gone.png")}});
    // After the box about the missing file the dialog is shown again, and this second answer is
    // what ends the call.
    portal->Answer({1, {}});
    EXPECT_FALSE(Open());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Path("levels/gone.png") + u"\nFile not found.\nCheck the file name and try again.");

    portal->Answer({0, {Uri("levels/one.zvm")}});
    // The reply to the question is still no, so the dialog comes back here as well and is then
    // cancelled.
    portal->Answer({1, {}});
    EXPECT_FALSE(OpenFileDialog(nullptr, {}, nullptr, nullptr, 0, false, out, std::size(out), nullptr));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], u"Save As|one.zvm already exists.\nDo you want to replace it?");

    replace = true;
    // The chosen name has no extension; the default "zvm" is added before the check for an
    // existing file, so the result is one.zvm.
    portal->Answer({0, {Uri("levels/one")}});
    ASSERT_TRUE(OpenFileDialog(nullptr, {}, nullptr, u"zvm", 0, false, out, std::size(out), nullptr));
    EXPECT_EQ(std::u16string(out), Path("levels/one.zvm"));
}

TEST_F(OpenFileDialogTest, TheInitialNameKeepsRoomForItsTerminatorAndItsOwnFolderIsWhereTheDialogOpens) {
    std::filesystem::create_directories(folder.Path() / "saves");
    portal->Answer({1, {}});
    // Of the 300 characters 259 reach the portal, which with the terminator makes 260.
    const std::u16string longName(300, u'n');
    EXPECT_FALSE(OpenFileDialog(u"Save", {}, nullptr, nullptr, 0, false, out, std::size(out), longName.c_str()));
    portal->Answer({1, {}});
    const std::u16string placed = folder.Wide(u"SAVES\\slot.sav");
    // The folder within the name wins over the "elsewhere" passed beside it, and SAVES is matched
    // to the real "saves".
    EXPECT_FALSE(OpenFileDialog(u"Save", {}, folder.Wide(u"elsewhere").c_str(), nullptr, 0, false, out,
                                std::size(out), placed.c_str()));
    const auto requests = portal->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].currentName, std::string(259, 'n'));
    EXPECT_EQ(requests[1].currentName, "slot.sav");
    EXPECT_EQ(requests[1].currentFolder, (folder.Path() / "saves").string() + "/");
}

TEST_F(OpenFileDialogTest, APathTheCallerOrTheGamesFileLayerCannotTakeIsNotHandedBack) {
    std::string deep = "deep";
    // Nine levels of 241 characters and the first 4 make 2173, more than the 2048 that out can
    // hold, while each single name stays short enough for the file system.
    for (int level = 0; level < 9; ++level) deep += "/" + std::string(240, static_cast<char>('a' + level));
    std::filesystem::create_directories(folder.Path() / deep);
    folder.Write(deep + "/far.png", "x");
    folder.Write("back\\slash.png", "x");
    folder.Write("near.png", "x");
    // %5C is an encoded backslash. It is a legal character in a Linux file name, but the game's
    // paths use it as a separator.
    for (const std::string& uri : {Uri(deep + "/far.png"), Uri("back%5Cslash.png")}) {
        portal->Answer({0, {uri}});
        EXPECT_FALSE(Open()) << uri.substr(0, 80);
        EXPECT_EQ(std::u16string(out), u"untouched");
    }
    portal->Answer({0, {Uri("near.png")}});
    // Room for 7 characters and the terminator, too little for a path in the temporary folder.
    char16_t small[8] = u"small";
    EXPECT_FALSE(OpenFileDialog(nullptr, kTextures, nullptr, nullptr, 0, true, small, std::size(small), nullptr));
    EXPECT_EQ(std::u16string(small), u"small");
}

}  // namespace
