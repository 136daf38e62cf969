#pragma once
// A tab strip: up to ten page windows that share one place, each with a tab along the top of
// the pages; the current page shows and the others hide. Tabs wider than the page scroll so
// that the current one is always seen. The strip lives in the control list
// of every page it was set on and is drawn over each page's client picture.
#include <array>
#include <cstdint>

#include "engine/gui/gui_control.h"

class CDXTabStrip : public CDXControl {
public:
    static constexpr int32_t kPageCapacity = 10;
    static constexpr int32_t kTitleCapacity = 32;
    static constexpr int32_t kStripHeight = 36;
    static constexpr int kTabPictures = 6;

    CDXTabStrip() : CDXControl(ControlKind::SharedPage) {}
    // Its tab pictures go with it, also when the manager deletes it without Destroy.
    ~CDXTabStrip() override;

    // Null outside 0..9.
    CDXWindow* GetPage(int32_t index) const;
    const char16_t* GetPageTitle(int32_t index) const;
    // Stores the page and its title (cut to 31 characters); nothing outside 0..9.
    void StorePage(int32_t index, const char16_t* title, CDXWindow* page);
    int32_t GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(int32_t index) { m_currentIndex = index; }
    // While hidden, the pages add no strip height above their content.
    bool IsBarHidden() const { return m_barHidden; }
    void SetBarHidden(bool hidden) { m_barHidden = hidden; }
    bool HasTabPictures() const { return m_tabPictures[0] != nullptr; }
    // The skin's unchosen and chosen tab, each as left end, middle and right end.
    void MakeTabPictures();
    // The current page shows in front; every other page hides.
    void ShowCurrentPageOnly();
    // Placed, hit and drawn at the depth of the current page, when there is one.
    void FollowCurrentPage();
    // Out of the page's control list; a strip drawn in that page moves to another of its pages.
    void LeavePage(CDXWindow* page);
    // The tab under the point; -1 when none.
    int32_t TabAt(int32_t x, int32_t y) const;

    int32_t GetClickMode(int32_t, int32_t) override { return kClickOnPress; }
    // A click on a tab makes its page current.
    void OnClick() override;
    void Render(bool intoOwnTarget) override;
    // Leaves every page it is listed in and lets its pictures go.
    void Destroy() override;

private:
    // The tab's left x from the strip's left, counted from the first tab shown, and its
    // width; 0 wide for an empty page.
    int32_t TabLeft(int32_t index) const;
    int32_t TabWidth(int32_t index) const;
    // A strip wider than its page scrolls: it starts at the earliest tab from which the
    // current tab still fits, and shows the tabs that fit whole.
    int32_t FirstShownTab() const;
    bool IsTabShown(int32_t index) const;
    // The strip's room on the current page; no limit without a page.
    int32_t RoomWidth() const;
    void DeleteTabPictures();

    std::array<CDXWindow*, kPageCapacity> m_pages{};
    std::array<std::array<char16_t, kTitleCapacity>, kPageCapacity> m_titles{};
    int32_t m_currentIndex = 0;
    bool m_barHidden = false;
    std::array<CSprite*, kTabPictures> m_tabPictures{};
};
