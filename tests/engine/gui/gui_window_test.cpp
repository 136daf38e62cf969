/*
 * These tests drive windows and controls through the GUI manager and check the state they leave
 * behind. The layout tests call the manager directly and read back entries, scroll ranges,
 * positions and depths. The input tests move a simulated mouse and keyboard through the driver,
 * whose frames let the manager see the new state. Z-order, visibility and the arming of a window
 * decide together who receives a click, so those tests depend on the order in which windows are
 * added and frames are run.
 */
#include <gtest/gtest.h>

#include "engine/graphics/render_target.h"
#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/static_text.h"
#include "engine/gui/text_box.h"
#include "engine/gui/window_flags.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using zovk::test::GuiFixture;

class GuiWindow : public GuiFixture {};

TEST_F(GuiWindow, ControlsTakeTheFirstEmptyEntryAndRemovedOnesLeaveTheirEntryEmpty) {
    CDXWindow* window = AddWindow(u"Pane");
    // Counted first because a new window can already hold entries of its own, such as its scroll
    // bar, so the indexes below are relative to it.
    const int32_t before = window->GetControlCount();
    CDXButton* a = gui->AddButton(window, 10, 10, 60, 19, kGuiWhite, u"A", 0, -1, -1, -1);
    CDXButton* b = gui->AddButton(window, 10, 40, 60, 19, kGuiWhite, u"B", 0, -1, -1, -1);
    ASSERT_EQ(window->GetControlCount(), before + 2);
    gui->RemoveControl(a);
    EXPECT_EQ(window->GetControl(before), nullptr) << "the removed control leaves the window too";
    // The count is the number of entries and not of live controls, so code that walks a window has
    // to expect null among them.
    EXPECT_EQ(window->GetControlCount(), before + 2);
    CDXButton* c = gui->AddButton(window, 10, 70, 60, 19, kGuiWhite, u"C", 0, -1, -1, -1);
    EXPECT_EQ(window->GetControl(before), c) << "reused";
    EXPECT_EQ(window->GetControl(before + 1), b);
    EXPECT_EQ(window->GetControl(-1), nullptr);
    EXPECT_EQ(window->GetControl(window->GetControlCount()), nullptr);
}

TEST_F(GuiWindow, ControlsBelowTheClientAreaGrowTheScrollRangeAndClearingKeepsOnlyTheScrollBars) {
    CDXWindow* window = AddWindow(u"Pane", 20, 20, 300, 200);
    ASSERT_NE(window->GetScrollBar(), nullptr);
    // Control positions are measured from the window's corner, top border included, so the client
    // area's lower edge is its height plus that border.
    const int32_t clientBottom = window->GetClientHeight() + window->GetTopBorderHeight();
    EXPECT_EQ(window->GetScrollBar()->GetRange(), 0);
    // Ends at clientBottom - 30 + 19, which is 11 above the edge, so there is nothing to scroll
    // to.
    gui->AddButton(window, 10, clientBottom - 30, 60, 19, kGuiWhite, u"inside", 0, -1, -1, -1);
    EXPECT_EQ(window->GetScrollBar()->GetRange(), 0);
    gui->AddButton(window, 10, clientBottom + 40, 60, 19, kGuiWhite, u"below", 0, -1, -1, -1);
    EXPECT_EQ(window->GetScrollBar()->GetRange(), 40 + 19 + 5) << "the overhang and 5";
    // If it counted, this bar would raise the range to 500 + 100 + 5 = 605.
    gui->AddScrollBar(window, 0, clientBottom + 500, 20, 100, kGuiWhite, 3);
    EXPECT_EQ(window->GetScrollBar()->GetRange(), 64) << "a scroll bar never grows the range";

    window->SetScrollPosition(1000);
    EXPECT_EQ(window->GetScrollPosition(), 64) << "clamped to the range";
    // Clearing takes the buttons away, and with them the reason for the range, so range and
    // position both fall back to 0.
    window->ClearControls();
    EXPECT_EQ(gui->CountControls(ControlKind::Button), 0);
    EXPECT_EQ(gui->CountControls(ControlKind::ScrollBar), 2) << "the window's and the pane's scroll bars stay";
    EXPECT_EQ(window->GetScrollBar()->GetRange(), 0);
    EXPECT_EQ(window->GetScrollPosition(), 0);
}

TEST_F(GuiWindow, AListBoxsOwnScrollBarNeverGrowsTheWindowsScrollRange) {
    CDXWindow* window = AddWindow(u"Pane", 20, 20, 300, 200);
    const int32_t clientBottom = window->GetClientHeight() + window->GetTopBorderHeight();
    // The list's scroll bar reaches 20 rows below it; the list itself stays inside.
    CDXListBox* list = gui->AddListBox(window, 10, clientBottom - 40, 100, 18, kGuiWhite, 20, 0);
    ASSERT_NE(list, nullptr);
    // Guards the premise: unless the list's bar really passes the client area, a range of 0 would
    // prove nothing.
    ASSERT_GT(list->GetScrollBar()->GetY() + list->GetScrollBar()->GetHeight(), clientBottom);
    EXPECT_EQ(window->GetScrollBar()->GetRange(), 0);
}

TEST_F(GuiWindow, AControlsTargetLetsItsTextureGoWithTheDeviceAndMakesItAgainAtItsNextDraw) {
    CDXWindow* window = AddWindow(u"Pane");
    CDXStaticText* label = gui->AddText(window, 10, 40, 100, 16, kGuiWhite, u"label", 0, nullptr);
    // The texture exists only after a draw, so a frame has to run before the loss of the device
    // can be seen to release it.
    driver->Frame();
    ASSERT_NE(label->GetRenderTarget()->GetTexture(), nullptr);
    gui->OnLostDevice();
    EXPECT_EQ(label->GetRenderTarget()->GetTexture(), nullptr);
    driver->Frame();
    EXPECT_NE(label->GetRenderTarget()->GetTexture(), nullptr);
}

TEST_F(GuiWindow, AControlSitsAtItsWindowsCornerLessTheScrollUnlessPinned) {
    CDXWindow* window = AddWindow(u"Pane", 100, 50, 300, 100);
    // Placed far below the window so that there is enough range for the scroll by 30, which would
    // otherwise be clamped.
    CDXButton* scrolled = gui->AddButton(window, 10, 400, 60, 19, kGuiWhite, u"far", 0, -1, -1, -1);
    CDXButton* pinned = gui->AddButton(window, 10, 20, 60, 19, kGuiWhite, u"pinned", 0, -1, -1, -1);
    pinned->SetPinned(1);
    window->SetScrollPosition(30);
    // Across 100 + 10 = 110, down 50 + 400 - 30 = 420. The pinned button leaves out the scroll, 50
    // + 20 = 70, and the position in the window's own target leaves out the window's corner, 400 -
    // 30 = 370.
    EXPECT_EQ(scrolled->GetScreenPosition(false), (GuiScreenPoint{110, 420}));
    EXPECT_EQ(pinned->GetScreenPosition(false), (GuiScreenPoint{110, 70}));
    EXPECT_EQ(scrolled->GetScreenPosition(true), (GuiScreenPoint{10, 370})) << "into the window's target";
    CDXButton* loose = gui->AddButton(nullptr, 5, 6, 60, 19, kGuiWhite, u"loose", 0, -1, -1, -1);
    EXPECT_EQ(loose->GetScreenPosition(false), (GuiScreenPoint{5, 6}));
    EXPECT_EQ(loose->GetWindowName(), u"");
    EXPECT_FALSE(loose->HitTest(10, 10)) << "a control without a window is never hit";
}

TEST_F(GuiWindow, TheMouseBelongsToTheFrontmostVisibleWindowUnderIt) {
    CDXWindow* back = AddWindow(u"Back", 0, 0, 200, 200);
    CDXWindow* front = AddWindow(u"Front", 100, 100, 200, 200);
    // Back spans 0 to 200 and Front 100 to 300 on both axes. The points fall in Back alone, in the
    // overlap, in Front alone, outside both, and on Back's far corner, which Front covers.
    const struct {
        int32_t x, y;
        bool back, front;
    } cases[] = {{50, 50, true, false}, {150, 150, false, true}, {250, 250, false, true}, {400, 400, false, false},
                 {200, 200, false, true}};
    for (const auto& c : cases) {
        // IsTopWindowAt takes no point; it goes by the global mouse state, which has to be set
        // before each question.
        g_MouseState.x = c.x;
        g_MouseState.y = c.y;
        EXPECT_EQ(gui->IsTopWindowAt(back), c.back) << c.x << "," << c.y;
        EXPECT_EQ(gui->IsTopWindowAt(front), c.front) << c.x << "," << c.y;
    }
    g_MouseState.x = g_MouseState.y = 150;
    front->SetVisible(false, false);
    EXPECT_TRUE(gui->IsTopWindowAt(back)) << "a hidden window covers nothing";
    front->SetVisible(true, false);
    front->SetClickThrough(true);
    EXPECT_TRUE(gui->IsTopWindowAt(back)) << "nor does a click-through one";
}

TEST_F(GuiWindow, DepthsFollowTheZOrderAndTheFrontMovesOnlyVisibleOrdinaryWindows) {
    CDXWindow* first = AddWindow(u"First");
    CDXWindow* second = AddWindow(u"Second");
    auto* topmost = new CDXWindow;
    topmost->Create(0, 0, 50, 50, u"Topmost", kWindowTopmost, kGuiWhite, kGuiWhite, false, nullptr);
    ASSERT_TRUE(gui->AddWindow(topmost));
    // The window added last stands first in the z-order, so the order here is topmost, second,
    // first. The ordinary depths fit 0.004 a place, 2 x 0.004 and 3 x 0.004, while the topmost
    // window has 0.9 whatever its place.
    EXPECT_FLOAT_EQ(gui->GetWindowDepth(second), 0.008f);
    EXPECT_FLOAT_EQ(gui->GetWindowDepth(first), 0.012f);
    EXPECT_FLOAT_EQ(gui->GetWindowDepth(topmost), 0.9f);
    // A window the manager does not hold gets the same fallback depth as null, and it lies between
    // the depths of the two ordinary windows.
    CDXWindow stranger;
    EXPECT_FLOAT_EQ(gui->GetWindowDepth(&stranger), 0.01f);
    EXPECT_FLOAT_EQ(gui->GetWindowDepth(nullptr), 0.01f);

    gui->BringToFront(first);
    EXPECT_EQ(gui->GetTopWindow(), first);
    EXPECT_EQ(gui->GetZOrder()[1], topmost) << "the others move back one place";
    second->SetVisible(false, false);
    gui->BringToFront(second);
    EXPECT_EQ(gui->GetTopWindow(), first) << "a hidden window stays where it is";
    gui->BringToFront(topmost);
    EXPECT_EQ(gui->GetTopWindow(), first) << "an always-on-top window is never moved";
}

TEST_F(GuiWindow, SuspendedWindowsComeBackUnlessHiddenMeanwhileAndShowingOneBringsThemAllBack) {
    CDXWindow* a = AddWindow(u"A");
    CDXWindow* b = AddWindow(u"B");
    CDXWindow* hidden = AddWindow(u"Hidden");
    // Hidden before the suspension, so the reactivation must not mistake it for a window that the
    // suspension hid.
    hidden->SetVisible(false, false);
    auto* topmost = new CDXWindow;
    topmost->Create(0, 0, 50, 50, u"Topmost", kWindowTopmost, kGuiWhite, kGuiWhite, false, nullptr);
    ASSERT_TRUE(gui->AddWindow(topmost));

    gui->SuspendWindows();
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(topmost->IsVisible());
    // The window is already invisible at this point; the call still counts, as it takes the window
    // off the list of those to come back.
    b->SetVisible(false, false);
    gui->ReactivateWindows();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible()) << "hidden on purpose while suspended";
    EXPECT_FALSE(hidden->IsVisible());

    gui->SuspendWindows();
    // Showing any one window ends the whole suspension, so a returns without a call to
    // ReactivateWindows.
    hidden->SetVisible(true, false);
    EXPECT_FALSE(gui->AreWindowsSuspended());
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(hidden->IsVisible());
}

TEST_F(GuiWindow, TabAndShiftTabMoveTheFocusOverTheControlsThatTakeItAndWrapAround) {
    CDXWindow* window = AddWindow(u"Form");
    CDXCheckBox* first = gui->AddCheckBox(window, 10, 40, 14, 14, kGuiWhite, u"first", false);
    gui->AddText(window, 10, 60, 100, 16, kGuiWhite, u"label", 0, nullptr);
    CDXTextBox* middle = gui->AddTextBox(window, 10, 80, 100, 20, kGuiWhite, u"text", kTextOther | kTextLetters);
    gui->AddSeparator(window, 10, 110, 100, kGuiWhite);
    gui->AddGroupBox(window, 5, 35, 200, 120, kGuiWhite);
    CDXCheckBox* last = gui->AddCheckBox(window, 10, 120, 14, 14, kGuiWhite, u"last", false);
    // A window takes clicks once it has seen the buttons up now and before, which two idle frames
    // provide.
    driver->Frame(2);
    // The click gives the form its first active control, from which Tab then moves on.
    driver->Click(*first);
    ASSERT_EQ(window->GetActiveControl(), first);

    driver->Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(window->GetActiveControl(), middle) << "the label is passed over";
    EXPECT_TRUE(middle->IsFocused());
    EXPECT_FALSE(first->IsFocused());
    driver->Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(window->GetActiveControl(), last) << "the separator and the group box are passed over";
    driver->Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(window->GetActiveControl(), first) << "from the last to the first";

    // Shift stays down over both taps, which walk backwards from first to last and then over the
    // group box and the separator to the text box.
    driver->KeyDown(SDL_SCANCODE_LSHIFT);
    driver->Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(window->GetActiveControl(), last) << "Shift+Tab from the first wraps to the last";
    driver->Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(window->GetActiveControl(), middle);
    driver->KeyUp(SDL_SCANCODE_LSHIFT);
}

TEST_F(GuiWindow, APressWaitsUntilEveryButtonWasSeenUpAndOnlyTheTopWindowTakesIt) {
    CDXWindow* back = AddWindow(u"Back", 0, 0, 200, 200);
    CDXCheckBox* covered = gui->AddCheckBox(back, 150, 150, 14, 14, kGuiWhite, u"covered", false);
    // This box lies outside Front, so it is not hidden by it, and still the press leaves it
    // unchecked. The other box, at 150, 150, is under Front until Back is raised.
    CDXCheckBox* open = gui->AddCheckBox(back, 20, 40, 14, 14, kGuiWhite, u"open", false);
    AddWindow(u"Front", 100, 100, 200, 200);
    driver->MoveTo(*open, 5, 5);
    driver->Press();
    driver->Release();
    EXPECT_FALSE(open->IsChecked()) << "the back window is not the top window";

    gui->BringToFront(back);
    driver->Frame();
    driver->Click(*covered);
    EXPECT_TRUE(covered->IsChecked()) << "once in front its controls take the mouse";
}

TEST_F(GuiWindow, AWindowMadeWhileTheButtonIsHeldTakesNoClickUntilItWasSeenUp) {
    driver->MoveTo(400, 400);
    // The button goes down before the window exists, so the window's first sight of the mouse is a
    // held button.
    driver->Press();
    CDXWindow* window = AddWindow(u"Form");
    CDXCheckBox* box = gui->AddCheckBox(window, 10, 40, 14, 14, kGuiWhite, u"box", false);
    driver->MoveTo(*box, 5, 5);
    EXPECT_FALSE(window->IsInputArmed());
    driver->Release();
    EXPECT_FALSE(box->IsChecked());
    // Release gives the first sight of the button up. Arming also needs the one before it to be
    // up, hence another frame.
    driver->Frame();
    EXPECT_TRUE(window->IsInputArmed()) << "armed once the buttons were seen up, now and before";
    driver->Click(*box);
    EXPECT_TRUE(box->IsChecked());
}

TEST_F(GuiWindow, TerminateLeavesAGridThatOutlivesItNothingToTouch) {
    auto* grid = new CDXGrid;
    grid->Create(0, 0, 200, 200, u"Grid", 0, kGuiWhite, kGuiWhite, false, nullptr);
    ASSERT_TRUE(gui->AddGrid(grid));
    gui->AddButton(grid, 10, 10, 60, 19, kGuiWhite, u"cell", 0, -1, -1, -1);
    // The grid is still alive here, so Terminate has to empty it and not only forget it. The later
    // RemoveGrid checks that a grid can be taken out after the manager has already shut down.
    gui->Terminate();
    EXPECT_EQ(grid->GetControlCount(), 0);
    EXPECT_EQ(gui->GetTopWindow(), nullptr);
    gui->RemoveGrid(grid);
}

}  // namespace
