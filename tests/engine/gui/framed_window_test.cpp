// Framed windows driven as a user would: closed by their buttons, close box and Escape,
// dragged by the title bar, resized by the edges, faded in.
#include <gtest/gtest.h>

#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/list_box.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/text_box.h"
#include "engine/gui/window_flags.h"
#include "platform/framework/cursor_and_keys.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using framework::SystemCursor;
using zovk::test::GuiFixture;

// By default a window opens at 100, 80 with a size of 300 by 240, so it reaches from 100 to 399
// across and from 80 to 319 down. The tests work out their mouse points from these numbers, so
// changing a default moves those points off their targets.
class FramedWindow : public GuiFixture {
protected:
    // Armed: every button was seen up.
    CDXWindow* Open(uint32_t flags, int32_t x = 100, int32_t y = 80, int32_t w = 300, int32_t h = 240) {
        CDXWindow* window = AddWindow(u"Framed", x, y, w, h, flags);
        driver->Frame(2);
        return window;
    }
};

// The two buttons stand 15 pixels to either side of the middle, c.width / 2. For 239 the middle is
// 119, so OK starts at 134 and Cancel at 119 - 60 - 15 = 44. For 240 they start at 135 and 25.
TEST_F(FramedWindow, OkCancelButtonsAreSixtyWideBelow240PixelsAndEightyFrom240) {
    struct Case {
        int32_t width;
        int32_t buttonWidth;
    };
    for (const Case c : {Case{239, 60}, Case{240, 80}}) {
        CDXWindow* window = AddWindow(u"Pair", 20, 20, c.width, 200, kWindowOkCancel);
        ASSERT_NE(window->GetOkButton(), nullptr);
        ASSERT_NE(window->GetCancelButton(), nullptr);
        EXPECT_EQ(window->GetOkButton()->GetWidth(), c.buttonWidth) << c.width;
        EXPECT_EQ(window->GetCancelButton()->GetWidth(), c.buttonWidth) << c.width;
        EXPECT_EQ(window->GetOkButton()->GetX(), c.width / 2 + 15);
        EXPECT_EQ(window->GetCancelButton()->GetX(), c.width / 2 - c.buttonWidth - 15) << "Cancel stands left of OK";
        EXPECT_EQ(window->GetOkButton()->GetY(), 200 - window->GetBottomBorderHeight() - 25);
        EXPECT_TRUE(window->GetOkButton()->IsPinned());
        // The button count at the end expects one, so both pairs have to go with their windows.
        gui->RemoveWindow(window);
    }
    // A single OK is held as the Done button, captioned OK, and GetOkButton stays null for it.
    CDXWindow* single = AddWindow(u"Single", 20, 20, 200, 200, kWindowSingleOk);
    ASSERT_NE(single->GetDoneButton(), nullptr);
    EXPECT_EQ(std::u16string(single->GetDoneButton()->GetCaption()), u"OK");
    EXPECT_EQ(single->GetOkButton(), nullptr);
    single->ClearControls();
    EXPECT_NE(single->GetDoneButton(), nullptr) << "clearing keeps the buttons";
    EXPECT_EQ(gui->CountControls(ControlKind::Button), 1);
}

TEST_F(FramedWindow, OkAcceptsCancelCancelsAndDoneAcceptsEachHidingTheWindow) {
    struct Case {
        uint32_t flags;
        const char16_t* button;
        bool accepted;
    };
    for (const Case c : {Case{kWindowOkCancel, u"OK", true}, Case{kWindowOkCancel, u"Cancel", false},
                         Case{kWindowDoneButton, u"Done", true}}) {
        CDXWindow* window = Open(c.flags);
        // The lookup goes by window title and caption, so the window of the case before must be
        // gone, or two windows would be titled Framed.
        CDXControl* button = testsupport::GuiDriver::Find(u"Framed", c.button);
        ASSERT_NE(button, nullptr);
        driver->Click(*button);
        driver->Frame();
        EXPECT_TRUE(window->IsClosed());
        EXPECT_EQ(window->IsDone(), c.accepted);
        EXPECT_EQ(window->IsCancelled(), !c.accepted);
        EXPECT_FALSE(window->IsVisible());
        // TakeDone answers whether the window was accepted and clears that state in the same call.
        // After Cancel it answers false.
        EXPECT_EQ(window->TakeDone(), c.accepted);
        EXPECT_FALSE(window->IsDone()) << "taken";
        gui->RemoveWindow(window);
    }
}

TEST_F(FramedWindow, TheCloseBoxClosesTheTopWindowAsCancelledButNotAWindowBehindIt) {
    CDXWindow* window = Open(kWindowCloseBox);
    // The skin's close box (16 square) sits 10 below the top, left of the 8 wide top-right corner.
    const int32_t x = 100 + 300 - 8 - 8;
    // The middle of the box comes to 384, 98. The front window covers 350 to 549 across and 60 to
    // 159 down, so the first click at this point meets that one.
    const int32_t y = 80 + 10 + 8;
    CDXWindow* front = AddWindow(u"Front", 350, 60, 200, 100);
    driver->Frame(2);
    driver->ClickAt(x, y);
    EXPECT_TRUE(window->IsVisible()) << "covered by the front window";
    EXPECT_FALSE(window->IsClosed());
    gui->RemoveWindow(front);
    gui->BringToFront(window);
    driver->Frame();
    driver->ClickAt(x, y);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(window->IsCancelled());
    EXPECT_FALSE(window->IsDone());
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(FramedWindow, EscapeClosesAsCancelledUnlessATextBoxOrListBoxIsActive) {
    CDXWindow* window = Open(kWindowEscapeCloses);
    CDXTextBox* text = gui->AddTextBox(window, 20, 60, 120, 20, kGuiWhite, u"abc", kTextLetters);
    CDXListBox* list = gui->AddListBox(window, 20, 90, 120, 18, kGuiWhite, 3, 0);
    list->AddItem(u"one", 0);
    CDXCheckBox* check = gui->AddCheckBox(window, 20, 130, 14, 14, kGuiWhite, u"check", false);
    for (CDXControl* blocking : {static_cast<CDXControl*>(text), static_cast<CDXControl*>(list)}) {
        window->SetActiveControl(blocking);
        driver->Tap(SDL_SCANCODE_ESCAPE);
        EXPECT_TRUE(window->IsVisible()) << static_cast<int>(blocking->GetKind());
        EXPECT_FALSE(window->IsClosed());
    }
    // The text box and the list box are still in the window here. What lets Escape through is that
    // neither of them is the active control.
    window->SetActiveControl(check);
    driver->Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(window->IsCancelled());
}

TEST_F(FramedWindow, DraggedByItsTitleItShowsDisplacedAndMovesWhenReleased) {
    CDXWindow* window = Open(0);
    const int32_t titleY = 80 + window->GetTopBorderHeight() / 2;
    driver->MoveTo(200, titleY);
    driver->Press();
    // The mouse goes 40 right and 30 down, so the window shows at 140, 110 while still held. The
    // client area already counts the displacement, and the release must keep that place, not add
    // the distance a second time.
    driver->MoveTo(240, titleY + 30);
    EXPECT_TRUE(window->IsDragging());
    EXPECT_EQ(window->GetScreenPosition().x, 140) << "shown displaced";
    EXPECT_EQ(window->GetClientY(), 110 + window->GetTopBorderHeight());
    driver->Release();
    EXPECT_FALSE(window->IsDragging());
    EXPECT_EQ(window->GetScreenPosition().x, 140);
    EXPECT_EQ(window->GetScreenPosition().y, 110);
}

TEST_F(FramedWindow, APressOnAControlDragsNothingAndTheTitleBarTakesControlsOnlyInTheSecondSkin) {
    struct Case {
        uint32_t flags;
        int32_t x, y;
        bool drags;
    };
    // On the left strip; on the title bar, where only the second skin lets controls be hit.
    for (const Case c : {Case{0, 2, 100, false}, Case{0, 150, 2, true}, Case{kWindowSecondSkin, 150, 2, false}}) {
        CDXWindow* window = Open(c.flags);
        CDXButton* button = gui->AddButton(window, c.x, c.y, 40, 12, kGuiWhite, u"T", 0, -1, -1, -1);
        button->SetPinned(1);
        // The drag goes 50 each way from the button's middle, so a moved window lands at 150, 130
        // and one whose button took the press stays at 100, 80. In the middle case the first skin
        // ignores the button on the title bar, and the window drags as if the bar were bare.
        const GuiScreenPoint at = testsupport::GuiDriver::CentreOf(*button);
        driver->Drag(at.x, at.y, at.x + 50, at.y + 50);
        EXPECT_EQ(window->GetScreenPosition().x, c.drags ? 150 : 100) << c.x << "," << c.y;
        EXPECT_EQ(window->GetScreenPosition().y, c.drags ? 130 : 80) << c.x << "," << c.y;
        gui->RemoveWindow(window);
    }
}

TEST_F(FramedWindow, TheBottomEdgeDraggedAboveTheTopStopsAtHeight100AndTheTopStays) {
    CDXWindow* window = Open(kWindowResizeHeight);
    // This is 4 pixels inside the lower edge, which is at 320. The drag ends at 40, above the
    // window's top at 80, where the height would be negative without a limit.
    const int32_t bottom = 80 + 240 - 4;
    driver->MoveTo(250, bottom);
    EXPECT_EQ(framework::GetSystemCursor(), SystemCursor::SizeNorthSouth);
    driver->Drag(250, bottom, 250, 40);
    EXPECT_EQ(window->GetHeight(), 100);
    EXPECT_EQ(window->GetScreenPosition().y, 80);
    EXPECT_FALSE(window->IsResizing());
    // The lower edge goes to the mouse itself and does not move by the distance dragged. The press
    // at 177 ends at 230, and 230 - 80 gives 150, not 100 + 53.
    driver->Drag(250, 80 + 100 - 3, 250, 80 + 150);
    EXPECT_EQ(window->GetHeight(), 150) << "the bottom follows the mouse";
    EXPECT_EQ(window->GetScrollBar()->GetHeight(), window->GetClientHeight()) << "the scroll bar follows";
    driver->MoveTo(250, 200);
    EXPECT_EQ(framework::GetSystemCursor(), SystemCursor::Arrow) << "the arrow comes back off the edges";
}

TEST_F(FramedWindow, TheTopEdgeOfAMovableWindowMovesWhileTheBottomStays) {
    CDXWindow* window = Open(kWindowResizeHeight);
    // The press at 83 is 3 pixels below the top, so with a border this high it lies on the title
    // bar as well. The resize has to win over the drag there.
    ASSERT_GE(window->GetTopBorderHeight(), 10);
    // Here the edge moves by the distance dragged, 40 up, and not to the mouse at 43. The height
    // grows from 240 to 280 while y falls from 80 to 40, which leaves the bottom at 320.
    driver->Drag(250, 83, 250, 43);
    EXPECT_EQ(window->GetHeight(), 280);
    EXPECT_EQ(window->GetScreenPosition().y, 40);
    EXPECT_EQ(window->GetScreenPosition().x, 100) << "a vertical resize keeps x";
}

TEST_F(FramedWindow, TheRightEdgeResizesTheWidthDownTo100WithTheButtonsAndScrollBarFollowing) {
    CDXWindow* window = Open(kWindowResizeBoth | kWindowDoneButton);
    const int32_t right = 100 + 300 - 3;
    driver->MoveTo(right, 200);
    EXPECT_EQ(framework::GetSystemCursor(), SystemCursor::SizeWestEast);
    driver->MoveTo(right, 80 + 240 - 3);
    EXPECT_EQ(framework::GetSystemCursor(), SystemCursor::SizeNorthWestSouthEast) << "the corner";
    // Dragged to 497, the width becomes 497 - 100 = 397, not 400, because the press was 3 pixels
    // inside the edge. The Done button follows to 198 - 25 = 173.
    driver->Drag(right, 200, right + 100, 200);
    EXPECT_EQ(window->GetWidth(), 397) << "the right edge follows the mouse";
    EXPECT_EQ(window->GetDoneButton()->GetX(), 397 / 2 - 25);
    EXPECT_EQ(window->GetScrollBar()->GetX(), window->GetLeftBorderWidth() + window->GetClientWidth() - 20);
    // The target at 20 is left of the window's own left edge at 100, so the width runs into its
    // lower limit.
    driver->Drag(100 + 397 - 3, 200, 20, 200);
    EXPECT_EQ(window->GetWidth(), 100);
}

TEST_F(FramedWindow, AWindowBehindAnotherIsNeitherDraggedNorResizedWhereItIsCovered) {
    CDXWindow* back = Open(kWindowResizeBoth);
    // This window spans 50 to 249 across and 50 to 349 down, so both presses below land in it,
    // although they also meet the frame of the back window.
    AddWindow(u"Front", 50, 50, 200, 300);
    driver->Frame(2);
    // The back window's left edge and title bar under the front window.
    driver->Drag(102, 200, 60, 200);
    driver->Drag(150, 85, 180, 120);
    EXPECT_EQ(back->GetWidth(), 300);
    EXPECT_EQ(back->GetScreenPosition().x, 100);
    EXPECT_EQ(back->GetScreenPosition().y, 80);
}

TEST_F(FramedWindow, AHeldPressOnTheScrollBarMovesTheBarAndKeepsTheWindowStill) {
    CDXWindow* window = Open(0);
    // A control at 600 in a window 240 high gives the bar something to scroll. With a range of 0
    // the position could not pass half of it.
    gui->AddButton(window, 10, 600, 60, 19, kGuiWhite, u"far below", 0, -1, -1, -1);
    CDXScrollBar* bar = window->GetScrollBar();
    ASSERT_GT(bar->GetRange(), 0);
    const GuiScreenPoint at = bar->GetScreenPosition(false);
    // Pressed near its top, dragged to near its bottom.
    driver->Drag(at.x + 10, at.y + 12, at.x + 10, at.y + bar->GetHeight() - 12, 8);
    EXPECT_GT(window->GetScrollPosition(), bar->GetRange() / 2);
    EXPECT_EQ(window->GetScreenPosition().x, 100);
    EXPECT_EQ(window->GetScreenPosition().y, 80);
}

TEST_F(FramedWindow, AFadingWindowGrowsOverAFifthOfASecondAndHitTestsAtFullSizeThroughout) {
    CDXWindow* window = AddWindow(u"Fading", 100, 80, 300, 240, kWindowFadeIn);
    EXPECT_TRUE(window->IsFading());
    driver->Frame(6);
    // Progress is the elapsed time multiplied by 5, so it reaches 1 after 0.2 seconds.
    EXPECT_NEAR(window->GetFadeProgress(), 6 * testsupport::GuiDriver::kFrameTime * 5.0f, 1e-4f);
    // The point 399, 319 is the last pixel of the window at full size, tested before the fade is
    // waited out.
    EXPECT_TRUE(window->HitTest(100 + 299, 80 + 239));
    driver->Wait(0.2f);
    EXPECT_FALSE(window->IsFading());
    EXPECT_EQ(window->GetFadeProgress(), 1.0f);
    // Hiding and showing with no frame between them is enough to start the fade over at 0.
    window->SetVisible(false, false);
    window->SetVisible(true, false);
    EXPECT_TRUE(window->IsFading()) << "showing it again fades it in again";
    EXPECT_EQ(window->GetFadeProgress(), 0.0f);
}

}  // namespace
