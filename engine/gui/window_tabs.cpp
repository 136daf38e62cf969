// Tab pages: windows set on a tab strip, one shown at a time, sized together and closed together.
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"

namespace {

// The pages that share the outcome of one of them.
constexpr int32_t kOutcomePages = 8;

bool IsTabIndex(int32_t index) { return index >= 0 && index < CDXTabStrip::kPageCapacity; }

}  // namespace

// Puts page in the slot at index, hiding and detaching the page it replaces. The strip itself then
// becomes a control of the new page, so each page carries the same strip in its own control list.
void CDXWindow::SetTab(CDXTabStrip* strip, int32_t index, const char16_t* title, CDXWindow* page) {
    if (!strip || !page || !IsTabIndex(index) || strip->GetPage(index) == page) return;
    CDXWindow* old = strip->GetPage(index);
    // old has to be fetched before this, because the slot is overwritten here.
    strip->StorePage(index, title, page);
    if (old) {
        old->SetVisible(false, false);
        strip->LeavePage(old);
    }
    strip->TakeClicked();
    // Once in each page's list, at the page's corner inside its frame.
    if (page->IndexOf(strip) < 0) {
        const int32_t left = page->GetLeftBorderWidth();
        // The frame's side border is taken off both ends: with a border of 8 and a page 300 wide,
        // the strip starts at 8 and is 284 wide.
        strip->Create(page, left, page->GetTopBorderHeight(), page->GetWidth() - 2 * left, CDXTabStrip::kStripHeight,
                      kGuiWhite, false);
    }
    page->SetTabStrip(strip);
    page->SetVisible(index == strip->GetCurrentIndex(), false);
    strip->SetPinned(1);
    strip->FollowCurrentPage();
    if (!strip->HasTabPictures()) strip->MakeTabPictures();
}

void CDXWindow::RemoveTab(CDXTabStrip* strip, int32_t index) {
    if (!strip || !IsTabIndex(index)) return;
    CDXWindow* page = strip->GetPage(index);
    strip->StorePage(index, u"", nullptr);
    if (page) {
        page->SetVisible(false, false);
        // Otherwise the page keeps a strip that no longer knows it.
        strip->LeavePage(page);
    }
    // Losing the current page moves the choice to the page after it, else the one before, else the
    // first. With pages at 0, 1 and 2, removing 1 selects 2; with pages at 0 and 3, removing 3
    // finds slot 2 empty and selects 0.
    if (index == strip->GetCurrentIndex()) {
        if (index < CDXTabStrip::kPageCapacity - 1 && strip->GetPage(index + 1)) {
            strip->SetCurrentIndex(index + 1);
        } else if (strip->GetPage(index - 1)) {
            strip->SetCurrentIndex(index - 1);
        } else if (strip->GetPage(0)) {
            strip->SetCurrentIndex(0);
        }
    }
    strip->ShowCurrentPageOnly();
}

void CDXWindow::SetTabIndex(CDXTabStrip* strip, int32_t index) {
    if (strip) strip->SetCurrentIndex(index);
}

void CDXWindow::HideCurrentTab(CDXTabStrip* strip, bool hide) {
    if (!strip) return;
    if (CDXWindow* page = strip->GetPage(strip->GetCurrentIndex())) page->SetVisible(!hide, false);
}

// Null when the window has no strip, which callers take to mean that it is not a tab page.
CDXTabStrip* CDXWindow::GetPages() const { return dynamic_cast<CDXTabStrip*>(m_tabStrip); }

// apply is a plain function pointer, so the lambdas passed in cannot capture; the window copied
// from reaches them as the second argument.
void CDXWindow::ForEachOtherPage(void (*apply)(CDXWindow& page, const CDXWindow& from), int32_t pages) const {
    const CDXTabStrip* strip = GetPages();
    if (!strip) return;
    for (int32_t i = 0; i < pages; ++i) {
        CDXWindow* page = strip->GetPage(i);
        if (page && page != this) apply(*page, *this);
    }
}

void CDXWindow::ShareSizeWithPages() const {
    ForEachOtherPage(
        [](CDXWindow& page, const CDXWindow& from) {
            page.PlaceSize(from.m_w, from.m_h);
        },
        CDXTabStrip::kPageCapacity);
}

void CDXWindow::ShareOutcomeWithPages() const {
    ForEachOtherPage(
        [](CDXWindow& page, const CDXWindow& from) {
            page.m_closed = from.m_closed;
            page.m_cancelled = from.m_cancelled;
            page.m_accepted = from.m_accepted;
        },
        kOutcomePages);
}
