#pragma once
// What the game state asks of the front end: what each of its 64 pages holds and switching
// between them. CFrontEnd implements it; the base game sets g_pFrontEndPages while the front end
// exists.
#include <cstdint>

constexpr int32_t kFrontEndPageCount = 64;

struct FrontEndPageFacts {
    int32_t elementCount = 0;
    int32_t musicCue = -1;  // -1 none
    float duration = 0.0f;  // seconds of the page's timer
    int32_t skipLink = -1;
    int32_t timerLink = -1;
    bool skippable = false;

    // Elements or music to show; a page with neither is passed over at once.
    bool HasSomethingToShow() const { return elementCount > 0 || musicCue >= 0; }
};

class FrontEndPages {
public:
    virtual ~FrontEndPages() = default;

    // The facts of page 0 to 63.
    virtual FrontEndPageFacts GetPageFacts(int32_t page) const = 0;
    virtual void SwitchToPage(int32_t page) = 0;
    virtual void StopPageMusic() = 0;
};
