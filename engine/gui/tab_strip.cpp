/*
 * Lays out, draws and hit-tests a row of tabs and switches between the pages behind them. The
 * layout is not stored: the first shown tab, the left edges and the widths are worked out again
 * from the pages, the titles and the current index, so drawing and clicking agree. A click finds
 * its tab, changes the index and then shows that page alone, which also becomes the strip's
 * parent. Destroy takes the strip out of the pages' control lists before it forgets them.
 */
#include "engine/gui/tab_strip.h"

#include <algorithm>
#include <limits>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "platform/os/text_cut.h"

namespace {

constexpr int32_t kFirstTabSkin = 66;
// Index of the chosen tab's left end in m_tabPictures: 0 to 2 hold the other tabs' pieces, 3 to 5
// the chosen one's.
constexpr int32_t kChosenTabPictures = 3;
// Room for the tab's ends around its title.
constexpr int32_t kTabPadding = 8;
// Without tab pictures.
constexpr int32_t kTabHeight = 24;
constexpr int32_t kTabGap = 2;
constexpr GuiColour kChosenTitle{1.0f, 1.0f, 1.0f, 1.0f};
constexpr GuiColour kOtherTitle{0.75f, 0.75f, 0.8f, 1.0f};

bool IsPageIndex(int32_t index) { return index >= 0 && index < CDXTabStrip::kPageCapacity; }

}  // namespace

CDXWindow* CDXTabStrip::GetPage(int32_t index) const {
    return IsPageIndex(index) ? m_pages[static_cast<size_t>(index)] : nullptr;
}

const char16_t* CDXTabStrip::GetPageTitle(int32_t index) const {
    return IsPageIndex(index) ? m_titles[static_cast<size_t>(index)].data() : u"";
}

void CDXTabStrip::StorePage(int32_t index, const char16_t* title, CDXWindow* page) {
    if (!IsPageIndex(index)) return;
    m_pages[static_cast<size_t>(index)] = page;
    os::CopyCutUtf16(m_titles[static_cast<size_t>(index)].data(), kTitleCapacity, title ? title : u"");
}

void CDXTabStrip::MakeTabPictures() {
    for (int i = 0; i < kTabPictures; ++i) {
        CSprite*& picture = m_tabPictures[static_cast<size_t>(i)];
        // A slot already filled keeps its picture, so a second call makes only those still
        // missing.
        if (!picture) picture = MakeSkinPicture(kFirstTabSkin + i);
        if (picture) picture->SetLayer(1);
    }
}

void CDXTabStrip::ShowCurrentPageOnly() {
    for (int32_t i = 0; i < kPageCapacity; ++i) {
        if (m_pages[static_cast<size_t>(i)] && i != m_currentIndex) m_pages[static_cast<size_t>(i)]->SetVisible(false, false);
    }
    CDXWindow* current = GetPage(m_currentIndex);
    // With no page at the current index the others are hidden all the same, and the strip keeps
    // its parent.
    if (!current) return;
    FollowCurrentPage();
    current->SetVisible(true, false);
    if (g_pDXGUIManager) g_pDXGUIManager->BringToFront(current);
}

void CDXTabStrip::FollowCurrentPage() {
    if (CDXWindow* current = GetPage(m_currentIndex)) SetParent(current);
}

int32_t CDXTabStrip::TabWidth(int32_t index) const {
    if (!GetPage(index)) return 0;
    const int32_t text = g_pDXGUIText ? g_pDXGUIText->GetTextWidth(GetPageTitle(index), -1, false) : 0;
    return text + 2 * kTabPadding;
}

// Sums the shown tabs before this one, each with its gap: after tabs 50 and 60 wide the third
// starts at 114. A tab before the first shown one also gets 0, so IsTabShown has to be asked as
// well.
int32_t CDXTabStrip::TabLeft(int32_t index) const {
    int32_t left = 0;
    for (int32_t i = FirstShownTab(); i < index; ++i) {
        if (GetPage(i)) left += TabWidth(i) + kTabGap;
    }
    return left;
}

int32_t CDXTabStrip::RoomWidth() const {
    const CDXWindow* page = GetPage(m_currentIndex);
    return page ? page->GetInnerWidth() : std::numeric_limits<int32_t>::max();
}

// Walks back from the current tab while the sum still fits. With room for 200, four tabs 80 wide
// and the last one current, tab 2 brings the sum to 162 and tab 1 to 244, so tab 2 is the first
// shown.
int32_t CDXTabStrip::FirstShownTab() const {
    const int32_t room = RoomWidth();
    int32_t width = TabWidth(m_currentIndex);
    int32_t first = std::clamp(m_currentIndex, 0, kPageCapacity);
    for (int32_t i = first - 1; i >= 0; --i) {
        if (!GetPage(i)) continue;
        width += TabWidth(i) + kTabGap;
        if (width > room) break;
        first = i;
    }
    return first;
}

bool CDXTabStrip::IsTabShown(int32_t index) const {
    if (!GetPage(index) || index < FirstShownTab()) return false;
    // The current tab shows even when it alone is wider than the room; a later one must fit whole.
    return index == m_currentIndex || TabLeft(index) + TabWidth(index) <= RoomWidth();
}

int32_t CDXTabStrip::TabAt(int32_t x, int32_t y) const {
    const GuiScreenPoint at = GetScreenPosition(false);
    const int32_t tabHeight = std::max(PictureHeight(m_tabPictures[0]), kTabHeight);
    if (y < at.y || y > at.y + tabHeight) return -1;
    for (int32_t i = 0; i < kPageCapacity; ++i) {
        const int32_t left = at.x + TabLeft(i);
        // The right edge is left out, so the gap between two tabs belongs to neither.
        if (IsTabShown(i) && x >= left && x < left + TabWidth(i)) return i;
    }
    return -1;
}

void CDXTabStrip::OnClick() {
    const GuiMouse mouse = GetGuiMouse();
    const int32_t tab = TabAt(mouse.x, mouse.y);
    if (tab < 0) return;
    // A click on the current tab counts as a click too, but changes no page.
    m_clicked = true;
    if (tab == m_currentIndex) return;
    m_currentIndex = tab;
    ShowCurrentPageOnly();
}

void CDXTabStrip::Render(bool intoOwnTarget) {
    if (!IsVisible() || m_barHidden) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float depth = GetDepth();
    for (int32_t i = 0; i < kPageCapacity; ++i) {
        if (!IsTabShown(i)) continue;
        const bool chosen = i == m_currentIndex;
        const size_t first = chosen ? kChosenTabPictures : 0;
        const float x = static_cast<float>(at.x + TabLeft(i));
        const float w = static_cast<float>(TabWidth(i));
        const float y = static_cast<float>(at.y);
        // The left end decides for all three pieces; without it the tab is a plain outline.
        if (m_tabPictures[first]) {
            DrawThreePieces(m_tabPictures[first], m_tabPictures[first + 1], m_tabPictures[first + 2], x, y, w, true,
                            depth, kGuiWhite);
        } else {
            DrawOutline(x, y, w, static_cast<float>(kTabHeight), GetColour());
        }
        if (!g_pDXGUIText) continue;
        const GuiColour text = chosen ? kChosenTitle : kOtherTitle;
        g_pDXGUIText->DrawString(GetPageTitle(i), x + static_cast<float>(kTabPadding), y + CentredTextTop(static_cast<float>(std::max(PictureHeight(m_tabPictures[first]), kTabHeight))),
                                 GetTextDepth(), text.r, text.g, text.b, text.a, 0);
    }
}

void CDXTabStrip::LeavePage(CDXWindow* page) {
    if (!page) return;
    page->RemoveControl(this);
    if (GetParent() != page) return;
    CDXWindow* other = nullptr;
    for (CDXWindow* listed : m_pages) {
        // The first other page in index order becomes the parent; with none left the parent is
        // null.
        if (listed && listed != page && !other) other = listed;
    }
    SetParent(other);
}

void CDXTabStrip::Destroy() {
    // The pages are needed here to reach their control lists, so m_pages is emptied only
    // afterwards.
    for (CDXWindow* page : m_pages) {
        if (page) page->RemoveControl(this);
    }
    m_pages = {};
    SetParent(nullptr);
    DeleteTabPictures();
    CDXControl::Destroy();
}

CDXTabStrip::~CDXTabStrip() { DeleteTabPictures(); }

void CDXTabStrip::DeleteTabPictures() {
    // Stand-alone pictures: the manager lets them go while it exists, else they are deleted here.
    for (CSprite*& picture : m_tabPictures) {
        // A null slot goes to the delete, which does nothing; clearing each slot lets the
        // destructor run this again after Destroy.
        if (picture && g_pSpriteManager) {
            g_pSpriteManager->DeleteStandaloneSprite(picture);
        } else {
            delete picture;
        }
        picture = nullptr;
    }
}
