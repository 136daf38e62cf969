// The ribbon of the sample game's entity templates as a person sees it, drawn on the OpenGL
// backend offscreen with the skin our build draws: the templates' thumbnails from the entity
// library the build writes, one selected.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/gui/entity_ribbon.h"
#include "game/definitions/entity_library.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/gui/gui_screen_picture.h"
#include "tests/support/expected_picture.h"

namespace {

const std::filesystem::path kSample = ZOVK_SAMPLE_DIR;
// The sample's sprite sheet goes into the project's sprite group, where its templates look.
constexpr int32_t kProjectSpriteGroup = 1;
constexpr int32_t kMargin = 10;

class EntityRibbonPicture : public zovk::test::GuiFixture {
protected:
    EntityRibbonPicture() : GuiFixture(true, true) { checkCaptions = true; }

    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::filesystem::path project = folder.Path() / "project";
        std::filesystem::create_directories(project);
        for (const char* name : {"skyreach.pas", "skyreach.zve"}) std::filesystem::copy_file(kSample / name, project / name);
        std::filesystem::copy(kSample / "textures", project / "textures", std::filesystem::copy_options::recursive);
        ASSERT_TRUE(manager->LoadSprites(u"skyreach.pas", kProjectSpriteGroup, false));
        library = std::make_unique<CEntityLibrary>();
        ASSERT_GT(library->Load(folder.Wide(u"project/skyreach.zve")), 0);
    }

    void TearDown() override {
        gui->SetEntityRibbon(nullptr);
        library.reset();
        GuiFixture::TearDown();
    }

    // Every template of the library, as the level editor's owner gives them.
    CDXEntityRibbon* MakeRibbon() {
        auto* ribbon = new CDXEntityRibbon;
        ribbon->CreateRibbon(kMargin, kMargin, 100, 100, kGuiWhite, kGuiWhite);
        for (int32_t i = 0; i < library->GetTemplateCount(); ++i) {
            const EntityTemplate& entityTemplate = library->GetTemplateAt(i, false);
            ribbon->AddEntry({entityTemplate.m_name, entityTemplate.m_id, 0, nullptr,
                              library->GetThumbnail(entityTemplate.m_id), 0});
        }
        gui->SetEntityRibbon(ribbon);
        return ribbon;
    }

    // The ribbon and a margin round it.
    static testsupport::ArgbPicture Draw(CDXEntityRibbon& ribbon) {
        return zovk::test::DrawGuiPicture(ribbon.GetWidth() + 2 * kMargin, ribbon.GetHeight() + 2 * kMargin,
                                          [&] { ribbon.Render(false, false, true); });
    }

    std::unique_ptr<CEntityLibrary> library;
};

TEST_F(EntityRibbonPicture, TheSampleGamesTemplatesInOneRowWithTheThirdSelected) {
    CDXEntityRibbon* ribbon = MakeRibbon();
    ASSERT_EQ(ribbon->GetEntryCount(), 6);
    driver->Frame(2);
    driver->Tap(SDL_SCANCODE_RIGHT);
    driver->Tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(ribbon->GetSelectedIndex(), 2);
    ASSERT_EQ(ribbon->GetColumns(), 6);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw(*ribbon), "ribbon-templates",
                                                    {ZOVK_GUI_PICTURES, ZOVK_PICTURE_OUTPUT}));
}

}  // namespace
