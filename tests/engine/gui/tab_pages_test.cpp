// Windows set on a tab strip: one page shows at a time, tabs switch them, and the pages
// share their size and their outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/gui/scroll_bar.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/window_flags.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using zovk::test::GuiFixture;

// Holds one strip and its pages, indexed by tab number. Tabs that were not listed stay null in the
// array, so loops over all of it have to check for that.
class TabPages : public GuiFixture {
protected:
    // Pages on tabs 0 to count - 1 (the listed ones only), tab 0 current.
    void MakePages(std::initializer_list<int32_t> tabs, uint32_t flags = 0) {
        strip = gui->AddTabStrip();
        ASSERT_NE(strip, nullptr);
        for (const int32_t tab : tabs) {
            // One digit is enough for the title, since the table takes tabs 0 to 9.
            const std::u16string title = u"Page " + std::u16string(1, static_cast<char16_t>(u'0' + tab));
            pages[static_cast<size_t>(tab)] = AddWindow(title.c_str(), 60, 40, 320, 260, flags);
            // Each page is joined to the strip as soon as it is made. Until the current page is
            // brought forward below, the window made last could be the one in front.
            CDXWindow::SetTab(strip, tab, title.c_str(), pages[static_cast<size_t>(tab)]);
        }
        // As the pane does: the shown page in front.
        gui->BringToFront(pages[0]);
        driver->Frame(2);
    }

    CDXTabStrip* strip = nullptr;
    std::array<CDXWindow*, CDXTabStrip::kPageCapacity> pages{};
};

TEST_F(TabPages, OnlyTheCurrentPageShowsItsContentBelowTheStripAndATabClickSwitchesPages) {
    MakePages({0, 1, 2});
    EXPECT_TRUE(pages[0]->IsVisible());
    EXPECT_FALSE(pages[1]->IsVisible());
    EXPECT_FALSE(pages[2]->IsVisible());
    for (CDXWindow* page : {pages[0], pages[1], pages[2]}) {
        EXPECT_EQ(page->GetPages(), strip);
        // The strip takes a band of its own between the top border and the content, so the client
        // area starts that much lower on hidden pages too.
        EXPECT_EQ(page->GetClientY(), 40 + page->GetTopBorderHeight() + CDXTabStrip::kStripHeight);
    }
    const GuiScreenPoint at = strip->GetScreenPosition(false);
    // Where a tab starts is found by probing along the strip's row. The limit of 300 pixels ends
    // the scan when tab 1 is not there, and the next line then reports it.
    int32_t x = at.x;
    while (strip->TabAt(x, at.y + 8) != 1 && x < at.x + 300) ++x;
    ASSERT_EQ(strip->TabAt(x, at.y + 8), 1);
    driver->ClickAt(x + 4, at.y + 8);
    EXPECT_EQ(strip->GetCurrentIndex(), 1);
    EXPECT_FALSE(pages[0]->IsVisible());
    EXPECT_TRUE(pages[1]->IsVisible());
    // A tab click also brings the page to the front, beyond making it visible.
    EXPECT_EQ(gui->GetTopWindow(), pages[1]);
    EXPECT_TRUE(strip->TakeClicked());
}

TEST_F(TabPages, ThePageTitleInTheLargeGlyphsEndsAboveTheStrip) {
    MakePages({0, 1});
    // The title is drawn 15 pixels below the page's top.
    EXPECT_LE(15 + text.GetLineHeight(true), strip->GetY());
    // The strip's y is relative to the page and begins where the top border ends, so that border
    // has to be tall enough for the large title.
    EXPECT_EQ(strip->GetY(), pages[0]->GetTopBorderHeight());
}

// The tabs found along the strip's row, left to right, each with where it starts; the scan
// runs well past both ends of the page.
std::vector<std::pair<int32_t, int32_t>> TabsAlongTheStrip(const CDXTabStrip& strip) {
    const GuiScreenPoint at = strip.GetScreenPosition(false);
    std::vector<std::pair<int32_t, int32_t>> tabs;
    // Starting 100 pixels before the strip and running on for 1100 lets a tab drawn outside the
    // page be found as well.
    for (int32_t x = at.x - 100; x < at.x + 1000; ++x) {
        const int32_t tab = strip.TabAt(x, at.y + 8);
        // A tab covers many pixels; only the first of each run is kept, as the tab's start. A
        // negative result means no tab at that point and is skipped.
        if (tab >= 0 && (tabs.empty() || tabs.back().first != tab)) tabs.emplace_back(tab, x);
    }
    return tabs;
}

TEST_F(TabPages, TabsWiderThanThePageScrollSoThatTheCurrentTabShowsAndEveryTabStaysReachable) {
    MakePages({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const GuiScreenPoint at = strip->GetScreenPosition(false);
    const int32_t right = at.x + pages[0]->GetInnerWidth();
    for (int32_t current = 0; current < CDXTabStrip::kPageCapacity; ++current) {
        SCOPED_TRACE(current);
        strip->SetCurrentIndex(current);
        // SetCurrentIndex alone shows and hides nothing, so the page switch is asked for
        // separately before the tabs are read.
        strip->ShowCurrentPageOnly();
        const std::vector<std::pair<int32_t, int32_t>> tabs = TabsAlongTheStrip(*strip);
        ASSERT_FALSE(tabs.empty());
        EXPECT_LT(tabs.size(), 10u) << "ten tabs do not fit a page 320 wide";
        EXPECT_TRUE(std::any_of(tabs.begin(), tabs.end(), [&](const auto& tab) { return tab.first == current; }));
        // Each start has to lie on the page, and the numbers have to run without gaps, such as 3,
        // 4, 5. A skipped number would be a tab lost between its neighbours.
        for (size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_GE(tabs[i].second, at.x);
            if (i > 0) {
                EXPECT_EQ(tabs[i].first, tabs[i - 1].first + 1) << "the shown tabs follow one another";
            }
        }
        // No tab reaches past the page's right edge.
        EXPECT_LT(strip->TabAt(right, at.y + 8), 0);
    }
    // From the last tab, a click on the leftmost shown tab again and again reaches the first.
    for (int clicks = 0; clicks < CDXTabStrip::kPageCapacity && strip->GetCurrentIndex() > 0; ++clicks) {
        driver->ClickAt(TabsAlongTheStrip(*strip).front().second + 2, at.y + 8);
    }
    EXPECT_EQ(strip->GetCurrentIndex(), 0);
}

TEST_F(TabPages, RemovingTheCurrentPageShowsTheNextElseThePreviousElseTheFirst) {
    struct Case {
        std::initializer_list<int32_t> tabs;
        int32_t current;
        int32_t shown;
    };
    // Removing 1 from 0, 1, 2 shows the next page, 2. Removing 2 leaves no next one, so the
    // previous, 1, shows. With only 0 and 3, tab 3 has no page directly on either side, and the
    // first page, 0, shows.
    for (const Case c : {Case{{0, 1, 2}, 1, 2}, Case{{0, 1, 2}, 2, 1}, Case{{0, 3}, 3, 0}}) {
        // The array outlives a round, so pages of the case before must not remain in it.
        pages = {};
        MakePages(c.tabs);
        CDXWindow::SetTabIndex(strip, c.current);
        EXPECT_TRUE(pages[0]->IsVisible()) << "setting the index shows and hides nothing";
        CDXWindow::RemoveTab(strip, c.current);
        EXPECT_EQ(strip->GetPage(c.current), nullptr);
        EXPECT_FALSE(pages[static_cast<size_t>(c.current)]->IsVisible());
        EXPECT_EQ(strip->GetCurrentIndex(), c.shown) << c.current;
        for (const int32_t tab : c.tabs) {
            EXPECT_EQ(pages[static_cast<size_t>(tab)]->IsVisible(), tab == c.shown) << c.current << " " << tab;
        }
        // Strip and pages are removed after each case because the next one makes windows with the
        // same titles on a new strip.
        gui->RemoveControl(strip);
        for (CDXWindow* page : pages) {
            if (page) gui->RemoveWindow(page);
        }
    }
}

TEST_F(TabPages, IndexesOutsideTheTableAndNullPagesAreIgnored) {
    MakePages({0});
    CDXWindow* stray = AddWindow(u"Stray");
    // -1 and 10 lie just outside the ends of the table and 99 far beyond.
    for (const int32_t index : {-1, 10, 99}) {
        CDXWindow::SetTab(strip, index, u"x", stray);
        CDXWindow::RemoveTab(strip, index);
    }
    CDXWindow::SetTab(strip, 1, u"none", nullptr);
    EXPECT_EQ(stray->GetPages(), nullptr);
    EXPECT_EQ(strip->GetPage(0), pages[0]);
    EXPECT_EQ(strip->GetPage(1), nullptr);
    // Tab 7 is a valid index without a page. Making it current leaves page 0 on view, and hiding
    // the current tab then has no page to act on.
    CDXWindow::SetTabIndex(strip, 7);
    CDXWindow::HideCurrentTab(strip, true);
    EXPECT_TRUE(pages[0]->IsVisible()) << "no page on the current tab: nothing to hide";
}

TEST_F(TabPages, PagesShareTheirSizeAndTheOutcomeOfAnyOfThem) {
    MakePages({0, 1, 2}, kWindowOkCancel | kWindowResizeHeight);
    // Set on one page only; the hidden ones follow, so switching tabs does not change the size.
    pages[0]->SetHeight(300);
    EXPECT_EQ(pages[1]->GetHeight(), 300);
    EXPECT_EQ(pages[2]->GetHeight(), 300);
    CDXControl* ok = testsupport::GuiDriver::Find(u"Page 0", u"OK");
    ASSERT_NE(ok, nullptr);
    // OK is pressed on page 0 alone, yet after the next frame each page has to be closed and done
    // without counting as cancelled.
    driver->Click(*ok);
    driver->Frame();
    for (CDXWindow* page : {pages[0], pages[1], pages[2]}) {
        EXPECT_TRUE(page->IsClosed());
        EXPECT_TRUE(page->IsDone());
        EXPECT_FALSE(page->IsCancelled());
    }
}

// The own bar of a page fills the page's client band: below the strip, above the button bar.
void ExpectBarInClientBand(const CDXWindow& page, const char* when) {
    const CDXScrollBar* bar = page.GetScrollBar();
    ASSERT_NE(bar, nullptr) << when;
    EXPECT_EQ(bar->GetScreenPosition(false).y, page.GetClientY()) << when;
    // The OK and Cancel buttons take the lowest part of the client area, so the bar is shorter by
    // the height of their band.
    EXPECT_EQ(bar->GetHeight(), page.GetClientHeight() - CDXWindow::kButtonBarHeight) << when;
    EXPECT_EQ(bar->GetScreenPosition(false).x + bar->GetWidth(), page.GetClientX() + page.GetClientWidth()) << when;
}

TEST_F(TabPages, APagesScrollBarStaysInItsClientBandWhenThePagesAreResizedAndTabsSwitch) {
    MakePages({0, 1, 2}, kWindowOkCancel | kWindowResizeHeight);
    for (CDXWindow* page : {pages[0], pages[1], pages[2]}) ExpectBarInClientBand(*page, "set on the strip");
    const int32_t bottom = 40 + 260;
    // The lower edge goes to the mouse: released at y 340 with the window's top at 40, the height
    // becomes 300, although the drag began 2 pixels inside the edge.
    driver->Drag(200, bottom - 2, 200, bottom + 40);
    ASSERT_EQ(pages[0]->GetHeight(), 300);
    ExpectBarInClientBand(*pages[0], "resized");

    const GuiScreenPoint at = strip->GetScreenPosition(false);
    int32_t x = at.x;
    while (strip->TabAt(x, at.y + 8) != 1 && x < at.x + 300) ++x;
    driver->ClickAt(x + 4, at.y + 8);
    ASSERT_TRUE(pages[1]->IsVisible());
    // This page was hidden during the drag, and both its height and its bar have to be right when
    // it first shows.
    EXPECT_EQ(pages[1]->GetHeight(), 300);
    ExpectBarInClientBand(*pages[1], "the other tab shown");

    // Leaving the strip gives the page back the strip's band, so its bar has to be laid out again
    // from the top border down, even though this page was never shown.
    CDXWindow::RemoveTab(strip, 2);
    const CDXScrollBar* bar = pages[2]->GetScrollBar();
    EXPECT_EQ(bar->GetY(), pages[2]->GetTopBorderHeight()) << "no longer a page: the strip's band is the bar's";
    EXPECT_EQ(bar->GetHeight(), pages[2]->GetClientHeight() - CDXWindow::kButtonBarHeight);
}

TEST_F(TabPages, EscapeOnAPageHidesTheCurrentPageAndRemovingTheStripTakesItFromEveryPage) {
    MakePages({0, 1}, kWindowEscapeCloses);
    // Escape counts as cancelling and hides the page on the current tab.
    driver->Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(pages[0]->IsVisible());
    EXPECT_TRUE(pages[0]->IsCancelled());
    gui->RemoveControl(strip);
    for (CDXWindow* page : {pages[0], pages[1]}) {
        EXPECT_EQ(page->GetPages(), nullptr);
        for (int32_t i = 0; i < page->GetControlCount(); ++i) {
            // A control slot can be empty. Null is read as a button here, so a gap passes and only
            // a remaining shared page entry fails.
            EXPECT_NE(page->GetControl(i) ? page->GetControl(i)->GetKind() : ControlKind::Button,
                      ControlKind::SharedPage);
        }
    }
}

}  // namespace
