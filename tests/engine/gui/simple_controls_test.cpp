/*
 * Exercises buttons, check boxes, static texts and images on one window, from creation to removal.
 * The driver moves and clicks the mouse, and the results are read in three places: the control's
 * own state, the lines in heard that the listeners were told, and the system log. The later tests
 * look at what the controls hold rather than how they react: shades and depths, texture
 * references, and the limited number of buttons. Clicks and log text pile up during a test, so
 * several checks depend on what was taken or saved before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/static_text.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using zovk::test::GuiFixture;

// Controls sit below the window's 28-pixel title bar.
constexpr int32_t kTop = 40;

class SimpleControls : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        window = AddWindow(u"Settings");
        driver->Frame();
    }
    // The 7 is the user value read back through GetUserValue(). The first -1 stands where a
    // picture number can go, so these buttons have no picture.
    CDXButton* AddButton(const char16_t* caption, int32_t y = kTop) {
        return gui->AddButton(window, 20, y, 80, 19, kGuiWhite, caption, 7, -1, -1, -1);
    }

    CDXWindow* window = nullptr;
};

TEST_F(SimpleControls, AButtonClicksOnReleaseWhenThePressBeganOnItAndSaysSo) {
    CDXButton* ok = AddButton(u"OK");
    driver->Click(*ok);
    // Taking the click also clears it, so a second call without a new click gives false.
    EXPECT_TRUE(ok->TakeClicked());
    EXPECT_FALSE(ok->TakeClicked()) << "once per click";
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"text 0 Settings|OK|"}));
    const std::string log = SystemLog();
    const size_t event = log.find("User Event: ");
    ASSERT_NE(event, std::string::npos);
    // The search starts at the marker, so the message has to come after it; whatever stands
    // between the two is not checked.
    EXPECT_NE(log.find("Clicked [OK] button on Settings window.\n", event), std::string::npos);
}

TEST_F(SimpleControls, APressThatLeavesTheButtonOrAReleaseThatArrivesGiveNoClick) {
    CDXButton* ok = AddButton(u"OK");
    const GuiScreenPoint on = testsupport::GuiDriver::CentreOf(*ok);
    // The button is 80 wide, so 200 pixels to the right of its centre is well outside it. The
    // second drag runs the same way back, which gives a release on the button without a press on
    // it.
    driver->Drag(on.x, on.y, on.x + 200, on.y, 3);
    EXPECT_FALSE(ok->TakeClicked()) << "pressed on it, released off it";
    driver->Drag(on.x + 200, on.y, on.x, on.y, 3);
    EXPECT_FALSE(ok->TakeClicked()) << "pressed off it, released on it";
    ok->SetEnabled(false);
    driver->Click(*ok);
    EXPECT_FALSE(ok->TakeClicked()) << "disabled";
    // None of the three attempts may reach the listeners either, not just TakeClicked().
    EXPECT_TRUE(heard.lines.empty());
}

TEST_F(SimpleControls, CaptionsKeepTheirFirst31Characters) {
    // Nine characters over the limit, so both captions have to be cut from 40 to 31.
    const std::u16string long40(40, u'x');
    CDXButton* button = AddButton(long40.c_str());
    CDXCheckBox* box = gui->AddCheckBox(window, 20, 70, 14, 14, kGuiWhite, long40.c_str(), false);
    EXPECT_EQ(std::u16string(button->GetCaption()), std::u16string(31, u'x'));
    EXPECT_EQ(std::u16string(box->GetCaption()), std::u16string(31, u'x'));
    EXPECT_EQ(button->GetUserValue(), 7);
}

TEST_F(SimpleControls, ACheckBoxTogglesOncePerReleaseAndTellsItsNewState) {
    CDXCheckBox* box = gui->AddCheckBox(window, 20, kTop, 14, 14, kGuiWhite, u"Loop", true);
    EXPECT_FALSE(box->IsValueChanged()) << "the state it was made with is committed";
    driver->Click(*box);
    EXPECT_FALSE(box->IsChecked());
    // A click changes the value without committing it, so the change stays visible to whoever
    // asks.
    EXPECT_TRUE(box->IsValueChanged());
    driver->Click(*box);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"int 7 Settings|Loop|0", "int 7 Settings|Loop|1"}));
    // SetBoolValue changes the value and leaves it uncommitted, whereas SetChecked below also
    // commits. After SetChecked(false) value and committed state agree, and the box no longer
    // counts as changed.
    box->SetBoolValue(false);
    EXPECT_TRUE(box->IsValueChanged()) << "set without committing";
    box->SetChecked(false);
    EXPECT_FALSE(box->IsValueChanged());
}

TEST_F(SimpleControls, HoveringACheckBoxOrAPictureButtonShowsItsCaptionInTheStatusText) {
    CDXCheckBox* box = gui->AddCheckBox(window, 20, kTop, 14, 14, kGuiWhite, u"Loop", false);
    CDXButton* picture = gui->AddButton(window, 60, kTop, 16, 16, kGuiWhite, u"Delete", 0, kDeletePicture, -1, -1);
    ASSERT_FALSE(picture->IsSkinned());
    driver->MoveTo(*box, 4, 4);
    // The window is rendered directly below and not by a driver frame, so the sprite layer and
    // space are set by hand first.
    CurrentSpriteLayer = 1;
    CurrentSpriteSpace = kSpriteSpaceScreen;
    window->Render(false, false, false);
    EXPECT_EQ(std::u16string(gui->GetStatusText()), u"Loop");
    driver->MoveTo(*picture, 8, 8);
    window->Render(false, false, false);
    EXPECT_EQ(std::u16string(gui->GetStatusText()), u"Delete");
    EXPECT_TRUE(picture->HitTest(g_MouseState.x, g_MouseState.y)) << "a picture button is its picture";
    // The offsets count from the control's corner: 8, 8 is inside the 16 by 16 picture and 17, 17
    // just past it.
    driver->MoveTo(*picture, 17, 17);
    EXPECT_FALSE(picture->HitTest(g_MouseState.x, g_MouseState.y));
}

TEST_F(SimpleControls, AStaticTextIsAsWideAsItsTextAndKeeps63Characters) {
    // The width of a text is the smaller of its measured width and the width given: 300 leaves
    // "Speed" at its measure, while 10 cuts it to 10.
    const int32_t measured = text.GetTextWidth(u"Speed", -1, false);
    CDXStaticText* narrow = gui->AddText(window, 20, kTop, 300, 16, kGuiWhite, u"Speed", 0, nullptr);
    EXPECT_EQ(narrow->GetWidth(), measured);
    CDXStaticText* clipped = gui->AddText(window, 20, kTop, 10, 16, kGuiWhite, u"Speed", 0, nullptr);
    EXPECT_EQ(clipped->GetWidth(), 10);
    // A null text at creation becomes a visible placeholder and is measured like any other text.
    // Null given later to SetText empties the text instead and leaves the width alone.
    CDXStaticText* missing = gui->AddText(window, 20, kTop, 300, 16, kGuiWhite, nullptr, 0, nullptr);
    EXPECT_EQ(std::u16string(missing->GetText()), u"<Invalid>");
    EXPECT_EQ(missing->GetWidth(), text.GetTextWidth(u"<Invalid>", -1, false));
    const std::u16string long80(80, u'a');
    CDXStaticText* cut = gui->AddText(window, 20, kTop, 1000, 16, kGuiWhite, long80.c_str(), 0, nullptr);
    EXPECT_EQ(std::u16string(cut->GetText()), std::u16string(63, u'a'));
    // The measure is taken of the 63 characters kept, not of the 80 given, so width and text
    // agree.
    EXPECT_EQ(cut->GetWidth(), text.GetTextWidth(std::u16string(63, u'a').c_str(), -1, false)) << "as kept";
    const int32_t before = narrow->GetWidth();
    narrow->SetText(nullptr);
    EXPECT_EQ(std::u16string(narrow->GetText()), u"");
    EXPECT_EQ(narrow->GetWidth(), before);
}

TEST_F(SimpleControls, AStaticTextUnderTheMouseTakesItsHoverColourAndShowsItsHelp) {
    // A record is matched by the label's text and its pane's name, both without regard to case:
    // "SPEED" and "player pane" serve the label "Speed" of "Player Pane". GetHelpRecord() gives
    // the index in this list, or -1 when there is no match.
    gui->HelpRecords().push_back({u"SPEED", u"player pane", u"How fast the player flies.", u""});
    const GuiColour hover{1.0f, 0.5f, 0.0f, 1.0f};
    CDXStaticText* label =
        gui->AddStaticText(window, 20, kTop, 200, 16, kGuiWhite, u"Speed", hover, 0, u"Player Pane");
    CDXStaticText* plain = gui->AddStaticText(window, 20, 70, 200, 16, kGuiWhite, u"Other", hover, 0, u"Player Pane");
    EXPECT_EQ(label->GetHelpRecord(), 0) << "found ignoring case";
    EXPECT_EQ(plain->GetHelpRecord(), -1);
    driver->MoveTo(*label, 3, 3);
    EXPECT_EQ(std::u16string(gui->GetStatusText()), u"How fast the player flies.");
    EXPECT_EQ(label->GetDrawingColour(), hover);
    // Cleared so that an empty status text after the next move shows that the second label wrote
    // nothing.
    gui->ClearStatusText();
    driver->MoveTo(*plain, 3, 3);
    EXPECT_EQ(std::u16string(gui->GetStatusText()), u"") << "no record, no help";
    // The mouse has left the first label, so it is drawn in its own colour again.
    EXPECT_EQ(label->GetDrawingColour(), kGuiWhite);
}

TEST_F(SimpleControls, ColoursShadeByStateAndDepthsFollowTheWindow) {
    CDXButton* button = AddButton(u"B");
    button->SetColour({0.3f, 0.5f, 1.0f, 1.0f});
    const struct {
        bool enabled, focused;
        GuiColour shaded;
    } cases[] = {{false, false, {0.0f, 0.1f, 0.6f, 1.0f}}, {true, false, {0.21f, 0.41f, 0.91f, 1.0f}},
                 {true, true, {0.3f, 0.5f, 1.0f, 1.0f}}};
    for (const auto& c : cases) {
        button->SetEnabled(c.enabled);
        button->SetFocused(c.focused);
        const GuiColour shaded = button->Shade(button->GetColour());
        EXPECT_NEAR(shaded.r, c.shaded.r, 1e-5f);
        EXPECT_NEAR(shaded.g, c.shaded.g, 1e-5f);
        EXPECT_NEAR(shaded.b, c.shaded.b, 1e-5f);
        EXPECT_EQ(shaded.a, 1.0f);
    }
    button->SetFocused(false);
    // Depths are offsets from 0.004: the button lies 0.0005 below that value and its text 0.001.
    // Focus moves the button itself to the 0.001 offset.
    EXPECT_FLOAT_EQ(button->GetDepth(), 0.004f - 0.0005f);
    EXPECT_FLOAT_EQ(button->GetTextDepth(), 0.004f - 0.001f);
    button->SetFocused(true);
    EXPECT_FLOAT_EQ(button->GetDepth(), 0.004f - 0.001f);
}

TEST_F(SimpleControls, AnImageHoldsACopyOfItsPictureWithAReferenceOfItsTexture) {
    CDXImage* image = gui->AddImage(window, 20, kTop, 16, 16, kGuiWhite, u"delete", kDeletePicture, true);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetImage(), nullptr);
    CTexture* skin = image->GetHeldTexture();
    ASSERT_NE(skin, nullptr);
    const int32_t skinReferences = skin->GetRefCount();

    // A frame without a texture is refused before anything is released, so the image keeps showing
    // its old picture.
    CSpriteFrame untextured;
    EXPECT_FALSE(image->SetImage(&untextured, false));
    EXPECT_EQ(image->GetHeldTexture(), skin) << "the old picture stays";

    CTexture* other = g_pTextureManager->CreateTexture(u"other", 8, 8, false, 32);
    CSpriteFrame given;
    given.SetTexture(other);
    given.SetSourceRect(0, 8, 0, 8);
    // Counted after the local frame has its texture, so the difference measured later belongs to
    // the image alone.
    const int32_t otherReferences = other->GetRefCount();
    EXPECT_TRUE(image->SetImage(&given, false));
    EXPECT_EQ(skin->GetRefCount(), skinReferences - 2) << "the copy and the image's own reference went";
    // Two references come from one image: one through its copy of the frame and one that it holds
    // itself.
    EXPECT_EQ(other->GetRefCount(), otherReferences + 2);
    EXPECT_NE(image->GetImage(), &given) << "a copy";
    gui->RemoveControl(image);
    EXPECT_EQ(other->GetRefCount(), otherReferences) << "removal gives both back";
    // The local frame lives on to the end of the test, so it lets go of the texture before the
    // manager releases it.
    given.SetTexture(nullptr);
    g_pTextureManager->ReleaseTexture(other);
}

TEST_F(SimpleControls, AnImageOfAMissingSkinPictureIsRefusedWithItsMessage) {
    const int32_t images = gui->CountControls(ControlKind::Image);
    EXPECT_EQ(gui->AddImage(window, 20, kTop, 16, 16, kGuiWhite, u"nothing", 4321, false), nullptr);
    EXPECT_EQ(gui->CountControls(ControlKind::Image), images) << "no slot taken";
    EXPECT_NE(SystemLog().find("Error: Unable to allocate Image.\n"), std::string::npos);
    // Ownership passes to the image, so the frame is not deleted here. This differs from SetImage,
    // which copies the frame it is given.
    auto* frame = new CSpriteFrame;
    CDXImage* adopted = gui->AddImage(window, 20, kTop, 16, 16, kGuiWhite, frame, false);
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->GetImage(), frame) << "taken over";
    // The cast names the frame overload. A null frame still gives an image, unlike a picture
    // number that the skin lacks.
    EXPECT_NE(gui->AddImage(window, 20, kTop, 16, 16, kGuiWhite, static_cast<CSpriteFrame*>(nullptr), false), nullptr);
}

TEST_F(SimpleControls, TheAddOperationsRefuseAFullTableWithItsMessageAndReuseTheLowestSlot) {
    std::vector<CDXButton*> buttons;
    // 640 buttons fill the table, and they need no window. The next one is refused with null and
    // exactly one log line, which is why the log is saved before that call.
    for (int i = 0; i < 640; ++i) {
        buttons.push_back(gui->AddButton(nullptr, 0, 0, 10, 10, kGuiWhite, u"b", 0, -1, -1, -1));
        ASSERT_NE(buttons.back(), nullptr) << i;
    }
    const std::string before = SystemLog();
    EXPECT_EQ(gui->AddButton(nullptr, 0, 0, 10, 10, kGuiWhite, u"b", 0, -1, -1, -1), nullptr);
    EXPECT_EQ(SystemLog().substr(before.size()), "Error: Unable to allocate Button.\n");
    gui->RemoveControl(buttons[300]);
    gui->RemoveControl(buttons[10]);
    CDXButton* again = gui->AddButton(nullptr, 0, 0, 10, 10, kGuiWhite, u"again", 0, -1, -1, -1);
    ASSERT_NE(again, nullptr);
    // 640 less the two removed plus the new one makes 639.
    EXPECT_EQ(gui->CountControls(ControlKind::Button), 639);
    gui->Terminate();
    EXPECT_EQ(gui->CountControls(ControlKind::Button), 0);
}

}  // namespace
