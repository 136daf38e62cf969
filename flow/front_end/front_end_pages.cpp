/*
 * Puts the table of front-end pages into its starting state and hands out a short summary of any
 * one page. SetDefaultPages names and links the pages and empties their element slots, then has
 * ResetPageLooks set counts, colours, music and timing, and last clears the state kept outside the
 * pages. GetPageFacts copies out what the game needs to decide whether a page is shown or passed
 * over.
 */
#include <algorithm>

#include "flow/front_end/front_end.h"
#include "platform/os/text_cut.h"

namespace {

constexpr uint32_t kHighlightColour = 0xFFFFFFFF;
constexpr uint32_t kMatchColour = 0xBFBFBFBF;
constexpr uint32_t kSpareColour = 0x3F3F3F3F;

struct NamedPage {
    const char16_t* name;
    int32_t link;
};

// Pages 0 to 20; the rest are empty and link to the next.
constexpr NamedPage kNamedPages[] = {
    {u"Splash 1", 1},   {u"Splash 2", 2},         {u"Splash 3", 3},   {u"Main Menu", 8},       {u"Attract 1", 3},
    {u"Attract 2", 3},  {u"Attract 3", 3},        {u"Story", 12},     {u"Instructions", 7},    {u"Credits", 3},
    {u"Settings", 3},   {u"High Score Table", 3}, {u"Ready!", 13},    {u"Pause", 14},          {u"Lost Life", 15},
    {u"Game Over", 16}, {u"Game Complete", 17},   {u"New Level", 18}, {u"Level Complete", 19}, {u"Quit Game", 20},
    {u"Border", 21},
};
// Taken from the table itself, so a row added there widens the named range in SetDefaultPages
// without a second edit.
constexpr int32_t kNamedPageCount = static_cast<int32_t>(std::size(kNamedPages));

// What an element slot holds before a file fills it.
void EmptyElement(FrontEndElement& element) {
    // A negative spriteId makes Initialise and Render skip the slot, so an emptied element gets no
    // sprite.
    element.spriteId = -1;
    element.spriteGroup = -1;
    element.reservedId = -1;
    element.text[0] = u'\0';
    element.video[0] = u'\0';
    element.hasFontRecord = false;
    element.fontFace[0] = u'\0';
    element.font = element.scaledFont = kDefaultElementFont;
    element.displayFormat = -1;
    element.action = -1;
    element.targetId = -1;
    element.playerFilter = -1;
}

}  // namespace

CFrontEnd::CFrontEnd() { m_selectables.reserve(kPageElements); }

void CFrontEnd::SetDefaultPages() {
    for (int32_t i = 0; i < kFrontEndPages; ++i) {
        FrontEndPage& page = m_pages[i];
        const bool named = i < kNamedPageCount;
        os::CopyCutUtf16(page.name, named ? kNamedPages[i].name : u"<Empty>");
        page.pageNumber = i;
        // Both links start out equal. An unnamed page leads to its successor, 21 to 22, and page
        // 63 leads to 64, which is no page; CGame::AdvanceMenu turns such a link into page 0.
        page.skipLink = page.timerLink = named ? kNamedPages[i].link : i + 1;
        for (FrontEndElement& element : page.elements) EmptyElement(element);
    }
    ResetPageLooks();
    m_currentPage = 0;
    m_playersSeen = 0;
    m_storedSetting = 50;
    m_pageMusicVoice = -1;
    m_pageMusicCue = -1;
    m_borderPage = -1;
    std::fill(std::begin(m_directionLatch), std::end(m_directionLatch), false);
    m_selectables.clear();
    ReleaseEffects();
}

// With no elements and cue -1 a page has nothing to show, so the game passes over it.
void CFrontEnd::ResetPageLooks() {
    for (FrontEndPage& page : m_pages) {
        page.elementCount = 0;
        page.skippable = true;
        page.showHUD = false;
        page.musicCue = -1;
        page.duration = 0;
        std::fill(std::begin(page.highlightColours), std::end(page.highlightColours), kHighlightColour);
        std::fill(std::begin(page.matchColours), std::end(page.matchColours), kMatchColour);
        page.spareColour = kSpareColour;
    }
}

FrontEndPageFacts CFrontEnd::GetPageFacts(int32_t page) const {
    // A number outside the table gives the default facts: nothing to show, no links and not
    // skippable.
    if (page < 0 || page >= kFrontEndPages) return {};
    const FrontEndPage& shown = m_pages[page];
    return FrontEndPageFacts{shown.elementCount, shown.musicCue,  shown.duration,
                             shown.skipLink,     shown.timerLink, shown.skippable};
}
