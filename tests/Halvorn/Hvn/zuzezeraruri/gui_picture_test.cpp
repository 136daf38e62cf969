// The toolkit as a person sees it: one window core's worth of every control kind drawn on the
// OpenGL backend offscreen, with the skin our build draws and with no skin at all.
#include <gtest/gtest.h>

#include "Halvorn/Hvn/hvngfx/lines.h"
#include "Halvorn/Hvn/hvngfx/render_target.h"
#include "Halvorn/Hvn/zuzezeraruri/accordion_scope.h"
#include "Halvorn/Hvn/zuzezeraruri/advanced_scope.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_drawing.h"
#include "Halvorn/Hvn/zuzezeraruri/list_box.h"
#include "Halvorn/Hvn/zuzezeraruri/spin_box.h"
#include "Halvorn/Hvn/zuzezeraruri/text_box.h"
#include "Halvorn/Hvn/zuzezeraruri/timeline.h"
#include "platform/gfx/draw2d/sprite.h"
#include "tests/Halvorn/Hvn/zuzezeraruri/gui_fixture.h"
#include "tests/support/expected_picture.h"

namespace {

// The window sits at 10, 10 and measures 400 x 310, so a margin of 10 is left on every side: 10 +
// 400 + 10 and 10 + 310 + 10.
constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 330;
constexpr GuiColour kControl{0.95f, 0.95f, 1.0f, 1.0f};

// Builds one window, works the mouse until its list box hangs open, renders the window offscreen
// and compares the pixels with a stored picture. The bool parameter picks the skin, so the same
// steps run once with it and once without.
class GuiPicture : public zovk::test::GuiFixture, public testing::WithParamInterface<bool> {
protected:
    GuiPicture() : GuiFixture(GetParam(), true) {}

    // Every kind of control in one window, the list box open.
    void BuildWindow() {
        window = AddWindow(u"Every control", 10, 10, 400, 310);
        gui->AddText(window, 20, 40, 120, 16, kControl, u"Static text", 0, nullptr);
        gui->AddButton(window, 150, 38, 16, 16, kControl, u"Delete", 0, kDeletePicture, -1, -1);
        gui->AddImage(window, 190, 38, 16, 16, kControl, u"go to", kGoToPicture, true);
        gui->AddButton(window, 20, 64, 80, 19, kControl, u"Button", 0, -1, -1, -1);
        gui->AddCheckBox(window, 120, 66, 14, 14, kControl, u"off", false);
        gui->AddCheckBox(window, 145, 66, 14, 14, kControl, u"on", true);
        gui->AddTextBox(window, 20, 92, 140, 20, kControl, u"Some text", kTextLetters | kTextOther);
        gui->AddTextBox(window, 180, 92, 100, 20, kControl, u"secret", kTextLetters | kTextMasked);
        gui->AddSpinBox(window, 20, 122, 80, 20, kControl, 10, u"", 0, 100, 1, 42, kTextDigits);
        gui->AddSliderBar(window, 120, 124, 150, 16, kControl, 0, 100, 1, 30, false);
        gui->AddSeparator(window, 20, 152, 360, kControl);
        gui->AddGroupBox(window, 20, 162, 150, 70, kControl);
        // Both scopes take y by address, when added and when ended, so the accordion begins
        // wherever the advanced scope left it.
        int32_t y = 170;
        CDXAdvancedScope* advanced = gui->AddAdvancedScope(window, 30, &y, 130, 20, kControl, u"Advanced", 1, true);
        CDXAdvancedScope::EndAdvancedScope(advanced, &y);
        CDXAccordionScope* accordion = gui->AddAccordionScope(window, 30, &y, 130, 20, kControl, u"Accordion", false);
        CDXAccordionScope::EndAccordionScope(accordion, &y);
        auto* timeline = new CDXTimeline;
        ASSERT_TRUE(gui->AddControl(timeline));
        // The time axis starts at the client area's left.
        timeline->Create(window, 0, 244, 400, 0, kControl, false);
        timeline->SetRowCount(2);
        timeline->SetSpan(0, 10);
        // The ranges take separate rows inside the span of 0 to 10, and the end marker at 8 falls
        // within the time of the second, 5 to 9.
        timeline->AddRange(0, {1, 1.0f, 4.0f, u"Fire", 0});
        timeline->AddRange(1, {2, 5.0f, 9.0f, u"Turn", 0});
        timeline->SetMarker(CDXTimeline::kEndMarker, 8.0f);
        // Below the client area, so the window's scroll bar shows.
        gui->AddText(window, 20, 340, 100, 16, kControl, u"below", 0, nullptr);
        list = gui->AddListBox(window, 190, 162, 120, 18, kControl, 3, 0);
        for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma", u"Delta"}) list->AddItem(item, 0);
        list->SetSelectedIndex(1);
        driver->Frame();
        const GuiScreenPoint at = list->GetScreenPosition(false);
        // Aimed 4 pixels in from the right edge and 5 down from the top of the list box, so the
        // click follows the control when the layout changes.
        driver->ClickAt(at.x + list->GetWidth() - 4, at.y + 5);
        // Passes the closed box, the frame height and two rows, then goes 6 pixels further, into
        // the third row: Gamma. Beta, at index 1, stays selected, so the pointed-at row and the
        // selected one differ in the picture.
        driver->MoveTo(at.x + 30, at.y + list->GetHeight() + list->GetFrameHeight() + 2 * CDXListBox::kRowHeight + 6);
        // The open list draws the row the mouse came to in the frame after.
        driver->Frame();
    }

    // The window drawn into a target of the screen's size: its sprites, then its lines.
    testsupport::ArgbPicture Draw() {
        CRenderTarget target;
        EXPECT_TRUE(target.Begin(kWidth, kHeight, true, false, 0.25f, 0.26f, 0.3f, 1.0f));
        CurrentSpriteLayer = 1;
        CurrentSpriteSpace = kSpriteSpaceScreen;
        g_pSharedSprite->Begin(gfx::kSpriteAlphaBlend | gfx::kSpriteSortDepthBackToFront);
        window->Render(false, false, false);
        g_pSharedSprite->End();
        // The lines wait in a set of their own and are drawn once the sprite batch has ended, so
        // they lie on top of it.
        FlushLineSet(*framework::GetDevice(), kGuiLineSet);
        target.End();
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(target.ReadBack(bytes));
        testsupport::ArgbPicture picture{kWidth, kHeight, {}};
        // Packs four bytes, lowest colour byte first, into one ARGB value and forces alpha to FF,
        // so the target's own alpha has no part in the comparison: hex 10, 20, 30 become FF302010.
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            picture.pixels.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | 0xFF000000u);
        }
        return picture;
    }

    static testsupport::PictureCheck Check() { return {ZOVK_GUI_PICTURES, ZOVK_PICTURE_OUTPUT}; }

    CDXWindow* window = nullptr;
    CDXListBox* list = nullptr;
};

TEST_P(GuiPicture, EveryControlKindOfAWindowCore) {
    BuildWindow();
    // A click that missed the list box fails here, ahead of a picture difference that would be
    // harder to read.
    ASSERT_TRUE(list->IsOpen());
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw(), GetParam() ? "controls-skinned" : "controls-unskinned",
                                                    Check()));
}

INSTANTIATE_TEST_SUITE_P(Skins, GuiPicture, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Skinned" : "NoSkin"; });

}  // namespace
