// List boxes, slider bars, scroll bars and the timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/list_box.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/timeline.h"
#include "platform/framework/cursor_and_keys.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using zovk::test::GuiFixture;

// Drives list boxes, slider bars, scroll bars and a timeline with mouse and key input and checks
// what they report. The fixture opens one window captioned "Level", and the tests add their
// controls to it. Input goes in through driver at points worked out from the controls' own screen
// positions. Results come back from the controls' getters or from heard.lines, where broadcasts
// are collected as text, so a test can check both their content and their number.
class Choosers : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // lines below would run on a half-made fixture.
        if (HasFatalFailure() || IsSkipped()) return;
        window = AddWindow(u"Level", 20, 20, 400, 400);
        driver->Frame();
    }
    // Item i carries the data 100 + i and a text ending in i % 10, so item 12 reads "item 2" with
    // data 112. Texts repeat from the eleventh item on; tell items apart by index or data.
    CDXListBox* List(int32_t items, int32_t rows = 8) {
        CDXListBox* list = gui->AddListBox(window, 20, 40, 150, 18, kGuiWhite, rows, 0);
        for (int32_t i = 0; i < items; ++i) list->AddItem((u"item " + std::u16string(1, char16_t(u'0' + i % 10))).c_str(), 100 + i);
        return list;
    }
    // Opens the list by its toggle zone.
    void Open(CDXListBox& list) {
        const GuiScreenPoint at = list.GetScreenPosition(false);
        // The toggle zone is at the right end, so the click lands 4 pixels inside that edge.
        driver->ClickAt(at.x + list.GetWidth() - 4, at.y + 5);
        ASSERT_TRUE(list.IsOpen());
    }
    // The middle of a row of the open list.
    static GuiScreenPoint Row(const CDXListBox& list, int32_t row) {
        const GuiScreenPoint at = list.GetScreenPosition(false);
        // Rows start below the closed box and its frame, so both heights come before the row's
        // offset. The row counts from the first one on screen, not from the first item, which
        // matters once the list has scrolled.
        return {at.x + 30, at.y + list.GetHeight() + list.GetFrameHeight() + row * CDXListBox::kRowHeight + 8};
    }

    CDXWindow* window = nullptr;
};

TEST_F(Choosers, ChoosingTheThirdItemSendsOneBroadcastWithIndexTwoAndClosesTheList) {
    List(5);
    auto* list = dynamic_cast<CDXListBox*>(testsupport::GuiDriver::FindNth(u"Level", ControlKind::ListBox, 0));
    ASSERT_NE(list, nullptr);
    Open(*list);
    const GuiScreenPoint third = Row(*list, 2);
    driver->ClickAt(third.x, third.y);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"int 1 Level|list|2"}));
    // A choice marks the value as changed, and the mark stays until CommitSelection returns the
    // index and clears it.
    EXPECT_TRUE(list->IsValueChanged());
    EXPECT_EQ(list->CommitSelection(), 2);
    EXPECT_FALSE(list->IsValueChanged());

    Open(*list);
    driver->ClickAt(third.x, third.y);
    EXPECT_FALSE(list->IsOpen()) << "the chosen item again closes the list";
    EXPECT_EQ(heard.lines.size(), 1u) << "without a broadcast";
}

TEST_F(Choosers, AListScrollsOnlyWhileOpenWithMoreItemsThanRows) {
    CDXListBox* few = List(3);
    Open(*few);
    ASSERT_NE(few->GetScrollBar(), nullptr);
    EXPECT_FALSE(few->GetScrollBar()->IsEnabled());
    EXPECT_FALSE(few->GetScrollBar()->IsVisible());
    // A press inside the window but away from the list closes it before it is removed.
    driver->ClickAt(380, 380);
    gui->RemoveControl(few);

    CDXListBox* many = List(20, 8);
    CDXScrollBar* bar = many->GetScrollBar();
    EXPECT_FALSE(bar->IsEnabled()) << "closed";
    Open(*many);
    EXPECT_TRUE(bar->IsEnabled());
    EXPECT_TRUE(bar->IsVisible());
    // 20 items less 8 rows leaves 12 as the last first row, with items 12 to 19 on screen.
    EXPECT_EQ(bar->GetRange(), 12);
    const GuiScreenPoint barAt = bar->GetScreenPosition(false);
    // The drag ends 50 pixels below the bar, so the position has to stop at the range.
    driver->Drag(barAt.x + 10, barAt.y + 12, barAt.x + 10, barAt.y + bar->GetHeight() + 50, 4);
    EXPECT_EQ(bar->GetPosition(), 12) << "dragged to the bottom";
    driver->Frame();
    const GuiScreenPoint first = Row(*many, 0);
    driver->ClickAt(first.x, first.y);
    EXPECT_EQ(many->GetSelectedIndex(), 12) << "the first row shows the 13th item";
}

TEST_F(Choosers, EscapeOrThePressElsewhereClosesAnOpenList) {
    CDXListBox* list = List(5);
    Open(*list);
    driver->KeyDown(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(list->IsOpen());
    // The latch is read while Escape is still down, which is why the key is pressed and let go in
    // separate steps.
    EXPECT_TRUE(gui->IsEscapeLatched());
    driver->KeyUp(SDL_SCANCODE_ESCAPE);
    Open(*list);
    driver->ClickAt(380, 380);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_TRUE(heard.lines.empty());
}

TEST_F(Choosers, SelectionSettersIgnorePositionsOutsideTheListAndDataPicksItsLastItem) {
    CDXListBox* list = List(4);
    // The fifth item, at index 4, repeats the data of item 1 and gives SelectByData two
    // candidates.
    list->AddItem(u"again", 101);
    // Valid positions are 0 to 4. A position outside them is ignored, not clamped: clamping 9
    // would select 4.
    list->SetSelectedIndex(9);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    list->SetSelectedIndex(-1);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    list->SelectByData(101);
    EXPECT_EQ(list->GetSelectedIndex(), 4) << "the later of two";
    list->SelectByData(555);
    EXPECT_EQ(list->GetSelectedIndex(), 4);
    list->Reset(8, 0);
    EXPECT_EQ(list->GetItemCount(), 0);
    // An emptied list still answers 0, so the index alone does not tell that an item exists.
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(Choosers, RemovingAListTakesItsScrollBarFromTheWindowAndTheManager) {
    const int32_t bars = gui->CountControls(ControlKind::ScrollBar);
    CDXListBox* list = List(20);
    CDXScrollBar* bar = list->GetScrollBar();
    EXPECT_EQ(gui->CountControls(ControlKind::ScrollBar), bars + 1);
    gui->RemoveControl(list);
    EXPECT_EQ(gui->CountControls(ControlKind::ScrollBar), bars);
    // The bar's pointer is compared as an address and not followed, since its control has been
    // removed.
    for (int32_t i = 0; i < window->GetControlCount(); ++i) EXPECT_NE(window->GetControl(i), bar);
    // Frames run after the removal would reach a pointer to the list or its bar that was left
    // behind.
    driver->Frame(2);
}

TEST_F(Choosers, ASliderDraggedAQuarterOfItsLengthSendsOneBroadcastWithThatValueOnRelease) {
    CDXSliderBar* slider = gui->AddSliderBar(window, 20, 60, 200, 16, kGuiWhite, 0, 100, 1, 0, false);
    const GuiScreenPoint at = slider->GetScreenPosition(false);
    driver->MoveTo(at.x, at.y + 8);
    driver->Press();
    // On 200 pixels for 0 to 100, the moves to 10, 30 and 50 stand for 5, 15 and 25.
    for (int32_t x : {10, 30, 50}) {
        driver->MoveTo(at.x + x, at.y + 8);
        EXPECT_TRUE(heard.lines.empty()) << "nothing while held";
    }
    EXPECT_FLOAT_EQ(slider->GetValue(), 25.0f);
    EXPECT_TRUE(slider->IsValueChanged());
    driver->Release();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"float 8 Level|slider|25.000000"}));
    EXPECT_TRUE(slider->IsChanged());
    // Further frames show that the release is reported once and not again while the slider rests.
    driver->Frame(3);
    EXPECT_EQ(heard.lines.size(), 1u);
}

TEST_F(Choosers, ASliderFollowsTheMouseWithinItsEndsEitherWayAndOneWithoutARangeStaysPut) {
    // The range is 10 to 20 over 100 pixels. A horizontal slider grows to the right: 50 gives 10 +
    // 0.5 * 10 = 15. A vertical one grows upwards: 25 from the top gives 20 - 0.25 * 10 = 17.5.
    // Offsets beyond an end give that end's value.
    const struct {
        bool vertical;
        int32_t dx, dy;
        float value;
    } cases[] = {{false, -30, 5, 10.0f}, {false, 300, 5, 20.0f}, {false, 50, 5, 15.0f},
                 {true, 5, -40, 20.0f},  {true, 5, 300, 10.0f},  {true, 5, 25, 17.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << c.dx << "," << c.dy);
        CDXSliderBar* slider = gui->AddSliderBar(window, 20, 60, c.vertical ? 16 : 100, c.vertical ? 100 : 16,
                                                 kGuiWhite, 10, 20, 1, 12, c.vertical);
        const GuiScreenPoint at = slider->GetScreenPosition(false);
        driver->Drag(at.x + 5, at.y + 5, at.x + c.dx, at.y + c.dy, 2);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value);
        gui->RemoveControl(slider);
    }
    CDXSliderBar* flat = gui->AddSliderBar(window, 20, 60, 100, 16, kGuiWhite, 5, 5, 1, 5, false);
    const GuiScreenPoint at = flat->GetScreenPosition(false);
    driver->Drag(at.x + 5, at.y + 5, at.x + 60, at.y + 5, 2);
    EXPECT_FLOAT_EQ(flat->GetValue(), 5.0f) << "no division by an empty range";
    EXPECT_FLOAT_EQ(flat->Fraction(), 0.0f);
}

TEST_F(Choosers, AScrollBarSplitsItsLengthIntoEqualBandsBelowAndAboveItsEnds) {
    CDXScrollBar* bar = gui->AddScrollBar(window, 300, 40, 20, 120, kGuiWhite, 4);
    const int32_t top = bar->GetScreenPosition(false).y;
    // A range of 4 means five positions, 0 to 4. The expected edges fit 10 pixels left out at
    // either end and the 100 between cut into bands of 20: offset 29 is still in the first, 30
    // starts the second and 90 the fifth.
    const struct {
        int32_t y;
        int32_t position;
    } cases[] = {{top - 5, 0}, {top + 5, 0}, {top + 10, 0}, {top + 29, 0}, {top + 30, 1},
                 {top + 89, 3}, {top + 90, 4}, {top + 115, 4}, {top + 130, 4}};
    for (const auto& c : cases) EXPECT_EQ(bar->PositionAt(c.y), c.position) << c.y - top;
    EXPECT_TRUE(bar->IsEnabled());
    // A range of 0 leaves nothing to scroll: SetRange returns false and the bar is disabled. A
    // negative range is taken as 0.
    EXPECT_FALSE(bar->SetRange(0));
    EXPECT_FALSE(bar->IsEnabled());
    bar->SetRange(-3);
    EXPECT_EQ(bar->GetRange(), 0);

    CDXScrollBar* crowded = gui->AddScrollBar(window, 300, 40, 20, 30, kGuiWhite, 500);
    const int32_t crowdedTop = crowded->GetScreenPosition(false).y;
    EXPECT_EQ(crowded->PositionAt(crowdedTop + 15), 250) << "bands thinner than a pixel still divide it";
    CDXScrollBar* tiny = gui->AddScrollBar(window, 300, 40, 20, 12, kGuiWhite, 9);
    const int32_t tinyTop = tiny->GetScreenPosition(false).y;
    EXPECT_EQ(tiny->PositionAt(tinyTop + 2), 0) << "no room for bands: the halves";
    EXPECT_EQ(tiny->PositionAt(tinyTop + 10), 9);
}

TEST_F(Choosers, AScrollBarDraggedFollowsTheSystemCursor) {
    CDXScrollBar* bar = gui->AddScrollBar(window, 300, 40, 20, 120, kGuiWhite, 4);
    const GuiScreenPoint at = bar->GetScreenPosition(false);
    driver->MoveTo(at.x + 10, at.y + 15);
    driver->Press();
    driver->MoveTo(at.x + 10, at.y + 75);
    // Makes sure the driver's move reached the cursor the framework reports, the one the bar is
    // meant to follow.
    EXPECT_EQ(framework::GetCursorClientPosition().y, at.y + 75);
    // In bands of 20 starting at offset 10, offset 75 falls in band 3 and offset 35 in band 1.
    EXPECT_EQ(bar->GetPosition(), 3);
    driver->MoveTo(at.x + 200, at.y + 35) ;
    EXPECT_EQ(bar->GetPosition(), 1) << "captured: the mouse may leave it";
    driver->Release();
    // Offset 110 would give position 4 if the bar were still held.
    driver->MoveTo(at.x + 10, at.y + 110);
    EXPECT_EQ(bar->GetPosition(), 1) << "released";
}

TEST_F(Choosers, ATimelineChoosesTheRangeUnderAClickAndMovesARangeOrAMarkerDraggedAlongItsRow) {
    auto* timeline = new CDXTimeline;
    ASSERT_TRUE(gui->AddControl(timeline));
    timeline->Create(window, 0, 60, 208, 0, kGuiWhite, false);
    timeline->SetRowCount(2);
    timeline->SetSpan(0.0f, 20.0f);
    EXPECT_EQ(timeline->GetHeight(), 2 * 32 + 16);
    ASSERT_TRUE(timeline->AddRange(1, {7, 5.0f, 10.0f, u"fire", 0}));
    EXPECT_FALSE(timeline->AddRange(2, {8, 0.0f, 1.0f, u"", 0})) << "no third row";
    timeline->SetMarker(CDXTimeline::kStartMarker, 2.0f);
    // The middle of row 1: the margin, the whole of row 0 and half of a 32 pixel row.
    const int32_t row1 = timeline->GetScreenPosition(false).y + CDXTimeline::kMargin + 32 + 16;
    const int32_t x6 = static_cast<int32_t>(timeline->XOf(6.0f));
    driver->ClickAt(x6, row1);
    EXPECT_EQ(timeline->GetClickedRange(), 7);
    driver->ClickAt(x6, row1 - 32);
    EXPECT_EQ(timeline->GetClickedRange(), -1) << "nothing there in row 0";

    // A range keeps the point it was grabbed by. Grabbed at 6 and let go at 8, it moves by 2, so 5
    // to 10 becomes 7 to 12 with its length unchanged.
    driver->Drag(x6, row1, static_cast<int32_t>(timeline->XOf(8.0f)), row1, 4);
    const TimelineRange* moved = timeline->GetRange(1, 0);
    EXPECT_NEAR(moved->start, 7.0f, 0.01f);
    EXPECT_NEAR(moved->end, 12.0f, 0.01f);
    EXPECT_EQ(timeline->GetDrag(), CDXTimeline::Drag::None);

    const int32_t markerX = static_cast<int32_t>(timeline->XOf(2.0f));
    const int32_t aboveRows = timeline->GetScreenPosition(false).y + 3;
    driver->Drag(markerX - 2, aboveRows, static_cast<int32_t>(timeline->XOf(4.0f)) - 2, aboveRows, 3);
    // A marker goes to the mouse and does not keep the distance it was grabbed at. The mouse ends
    // 2 pixels left of 4, and with 20 units on 200 pixels that is 0.2, so 3.8 is expected.
    EXPECT_NEAR(timeline->GetMarker(CDXTimeline::kStartMarker), 4.0f - 2.0f * 20.0f / 200.0f, 0.01f);
}

}  // namespace
