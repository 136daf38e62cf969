// The file box and the folder box as a person sees them, on the OpenGL backend offscreen with
// the skin our build draws: the thumbnails of the sample game's textures and models, and the
// folder tree of a desktop the test makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>

#include "basics/asset_folders.h"
#include "engine/gui/file_box.h"
#include "engine/gui/folder_box.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/toolkit_links/toolkit_assets.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/gui/window_picture.h"
#include "tests/support/expected_picture.h"
#include "tests/support/gui/window_contents.h"
#include "tests/support/scoped_environment.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 300;
// Tinted, so that the folder box's white selection bar shows against its interior.
constexpr GuiColour kFrame{0.7f, 0.75f, 0.9f, 1.0f};

class AssetBoxPicture : public zovk::test::GuiFixture {
protected:
    AssetBoxPicture() : GuiFixture(true, true) { checkCaptions = true; }

    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_pToolkitAssetLink = &assets;
        SetThumbnailCacheFolder(folder.Wide(u"thumbs").c_str());
    }

    void TearDown() override {
        for (CDXFileBox* box : boxes) gui->RemoveFileBox(box);
        g_pToolkitAssetLink = nullptr;
        GuiFixture::TearDown();
    }

    // The sample game's files of a folder, copied into the project folder; the toolkit's skin,
    // which the build writes beside them only once it has drawn it, is not the game's.
    void CopySample(const std::string& from) const {
        const std::filesystem::path to = folder.Path() / "project" / from;
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZOVK_SAMPLE_DIR) / from)) {
            if (entry.path().filename() == "gui_skin.png") continue;
            std::filesystem::copy_file(entry.path(), to / entry.path().filename());
        }
    }

    CDXFileBox* OpenFileBox(int32_t x, int32_t kind, int32_t rows, int32_t columns) {
        auto* box = new CDXFileBox;
        box->CreateFileBox(x, 10, 307, 200, kFrame, kGuiWhite);
        EXPECT_TRUE(gui->AddFileBox(box));
        boxes.push_back(box);
        box->Populate(kind, rows, columns, false);
        return box;
    }

    static testsupport::PictureCheck Check() { return {ZOVK_GUI_PICTURES, ZOVK_PICTURE_OUTPUT}; }

    // The boxes lay their own controls out: none may lie outside a box's client sides.
    static void ExpectControlsInside(std::initializer_list<const CDXWindow*> windows) {
        for (const CDXWindow* window : windows) {
            const std::vector<testsupport::ControlFacts> outside = testsupport::ControlsOutsideClientSides(window);
            EXPECT_TRUE(outside.empty()) << testsupport::Describe(outside);
        }
    }

    CToolkitAssets assets;
    std::vector<CDXFileBox*> boxes;
};

TEST_F(AssetBoxPicture, FileBoxesShowTheSampleGamesTexturesAndModelsAsThumbnails) {
    CopySample("textures");
    CopySample("models");
    CDXFileBox* textures = OpenFileBox(5, kFileBoxTextures, 2, 4);
    CDXFileBox* models = OpenFileBox(326, kFileBoxModels, 1, 4);
    driver->Frame(2);
    ASSERT_EQ(textures->GetLoadedCount(), 8);
    ASSERT_EQ(models->GetLoadedCount(), 2);
    // The third texture selected, the mouse away from the boxes.
    driver->MoveTo(620, 290);
    gui->BringToFront(textures);
    driver->Tap(SDL_SCANCODE_RIGHT);
    driver->Tap(SDL_SCANCODE_RIGHT);
    driver->Frame();
    ExpectControlsInside({models, textures});
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(zovk::test::DrawWindows({models, textures}, kWidth, kHeight),
                                                    "file-boxes-skinned", Check()));
}

TEST_F(AssetBoxPicture, AFolderBoxShowsTheDesktopsTreeWithAnOpenFolderIndented) {
    testsupport::ScopedEnvironment home("HOME", (folder.Path() / "home").c_str());
    testsupport::ScopedEnvironment config("XDG_CONFIG_HOME", (folder.Path() / "config").c_str());
    for (const char* made : {"Music", "Pictures/Holidays", "Pictures/Screenshots", "Projects"}) {
        std::filesystem::create_directories(folder.Path() / "home/Desktop" / made);
    }
    auto* box = new CDXFolderBox;
    box->CreateFolderBox(20, 20, 260, 200, kFrame, kGuiWhite);
    ASSERT_TRUE(gui->AddFolderBox(box));
    box->Activate(2);
    driver->Frame(2);
    driver->MoveTo(400, 290);
    driver->Tap(SDL_SCANCODE_DOWN);
    ASSERT_EQ(box->GetLineCount(), 6);
    ExpectControlsInside({box});
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(zovk::test::DrawWindows({box}, 300, 240), "folder-box-skinned",
                                                    Check()));
}

}  // namespace
