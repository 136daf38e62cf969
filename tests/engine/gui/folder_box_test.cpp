// The folder box over a desktop folder the tests make: its first lines, folders opened and
// closed by clicks, the arrows, and folders that went away.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/folder_box.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/support/scoped_environment.h"

namespace {

class FolderBox : public zovk::test::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // "$HOME/Desktop", with no user-dirs file to say otherwise.
        home = std::make_unique<testsupport::ScopedEnvironment>("HOME", (folder.Path() / "home").c_str());
        config = std::make_unique<testsupport::ScopedEnvironment>("XDG_CONFIG_HOME", (folder.Path() / "config").c_str());
        for (const char* made : {"Alpha", "beta", "Gamma/One", "Gamma/Two", "Gamma/Two/Deep", ".hidden"}) {
            std::filesystem::create_directories(folder.Path() / "home/Desktop" / made);
        }
        folder.Write("home/Desktop/a file.txt", "not a folder");
    }

    void TearDown() override {
        config.reset();
        home.reset();
        GuiFixture::TearDown();
    }

    CDXFolderBox* Open() {
        auto* box = new CDXFolderBox;
        box->CreateFolderBox(50, 40, 260, 200, kGuiWhite, kGuiWhite);
        EXPECT_TRUE(gui->AddFolderBox(box));
        driver->Frame(2);
        return box;
    }

    // "name/depth" of every line.
    static std::vector<std::string> Lines(const CDXFolderBox& box) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < box.GetLineCount(); ++i) {
            lines.push_back(os::Utf16ToUtf8(box.GetLine(i)->name) + "/" + std::to_string(box.GetLine(i)->depth));
        }
        return lines;
    }

    // Line place (from the first shown) sits below the window's top border, 16 pixels a line.
    void ClickLine(const CDXFolderBox& box, int32_t place) {
        const GuiScreenPoint corner = box.GetScreenPosition();
        driver->ClickAt(corner.x + 60, corner.y + box.GetTopBorderHeight() + place * 16 + 8);
    }

    std::unique_ptr<testsupport::ScopedEnvironment> home;
    std::unique_ptr<testsupport::ScopedEnvironment> config;
};

TEST_F(FolderBox, ItOpensOnDesktopAndItsFoldersAndAClickOpensAFolderUnderItAndASecondClosesIt) {
    CDXFolderBox* box = Open();
    const std::vector<std::string> first{"Desktop/0", "Alpha/1", "beta/1", "Gamma/1"};
    ASSERT_EQ(Lines(*box), first);
    ClickLine(*box, 3);
    EXPECT_EQ(box->GetSelectedLine(), 3);
    EXPECT_EQ(Lines(*box), (std::vector<std::string>{"Desktop/0", "Alpha/1", "beta/1", "Gamma/1", "One/2", "Two/2"}));
    ClickLine(*box, 5);
    EXPECT_EQ(Lines(*box).back(), "Deep/3");
    driver->Wait(1.0f);
    ClickLine(*box, 3);
    EXPECT_EQ(Lines(*box), first) << "closing Gamma closes what lay open under it";
    EXPECT_FALSE(box->GetLine(3)->expanded);

    // "Desktop" is open from the start: a click closes it rather than listing its folders twice.
    ClickLine(*box, 0);
    EXPECT_EQ(Lines(*box), std::vector<std::string>{"Desktop/0"});
    ClickLine(*box, 0);
    EXPECT_EQ(Lines(*box), first);
}

TEST_F(FolderBox, TheArrowsMoveTheSelectionWithinTheLinesAndEnterIsStored) {
    CDXFolderBox* box = Open();
    // Away from the lines, so the mouse does not select.
    driver->MoveTo(600, 460);
    driver->Tap(SDL_SCANCODE_UP);
    EXPECT_EQ(box->GetSelectedLine(), 0);
    for (int i = 0; i < 5; ++i) driver->Tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(box->GetSelectedLine(), 3) << "not past the last line";
    EXPECT_FALSE(box->IsActivated());
    driver->Tap(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(box->IsActivated());
    EXPECT_EQ(box->GetLineCount(), 4) << "Enter opens nothing";
}

TEST_F(FolderBox, AFolderThatWentAwayOpensNothingAndTheTreeStaysAsItWas) {
    CDXFolderBox* box = Open();
    std::filesystem::remove_all(folder.Path() / "home/Desktop/Gamma");
    ClickLine(*box, 3);
    EXPECT_EQ(box->GetLineCount(), 4);
    box->Activate(99);
    box->Activate(-1);
    EXPECT_EQ(box->GetLineCount(), 4);
}

}  // namespace
