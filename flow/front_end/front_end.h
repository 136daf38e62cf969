#pragma once
// The full-screen pages shown outside play and over it: 64 pages of up to 192 positioned texts,
// sprites and videos each, which show game values, react to the mouse and the players' controls
// and run actions. One CFrontEnd lives from the base game's Initialise to its shutdown.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "basics/vector2.h"
#include "basics/vector3.h"
#include "flow/front_end/front_end_pages.h"
#include "game/entities/property_ref.h"
#include "game/game_state.h"

class CBinaryReader;
struct DataFileFormat;
class CSprite;
class ParticleEmitter;
class Player;

constexpr int32_t kFrontEndPages = 64;
static_assert(kFrontEndPages == kFrontEndPageCount);
constexpr int32_t kPagesBeforeVersion9 = 20;
constexpr int32_t kPageElements = 192;
constexpr int32_t kFrontEndPlayers = 4;
constexpr int32_t kPageEffects = 3;
constexpr size_t kElementTextUnits = 64;
constexpr size_t kElementVideoUnits = 260;
constexpr size_t kPageNameUnits = 64;
constexpr size_t kFontFaceUnits = 64;
constexpr size_t kTargetValueBytes = 128;
// A text element without a value whose display format is this shows its text only while a name
// is typed into the high-score table (its prompt).
constexpr int32_t kShownWhileNamingFormat = 17;
// The font cache's default font, which an element without a font record of its own uses.
constexpr int32_t kDefaultElementFont = 1;

enum class ElementTransition : int32_t {
    None = 0,
    FadeIn = 1,
    FromRight = 2,
    FromLeft = 3,
    FromBelow = 4,
    FromAbove = 5
};

struct FrontEndElement {
    int32_t spriteId = -1;
    int32_t spriteGroup = -1;
    int32_t reservedId = -1;
    char16_t text[kElementTextUnits] = {};
    char16_t video[kElementVideoUnits] = {};
    int32_t font = kDefaultElementFont;
    int32_t scaledFont = kDefaultElementFont;
    // What the font was made of, for remaking it at another scale.
    bool hasFontRecord = false;
    char16_t fontFace[kFontFaceUnits] = {};
    int32_t fontPointSize = 0;
    int32_t fontWeight = 0;
    int32_t displayFormat = -1;
    int32_t action = -1;  // 0 or less: not interactive
    CVector3 currentPosition{0, 0, 0};
    CVector3 position{0, 0, 0};    // x, y in percent of the screen, z depth
    uint32_t colour = 0xFFFFFFFF;  // ARGB
    float rotation = 0;
    CVector2 spriteScale{1, 1};
    PropertyRef value;
    bool centred = false;
    bool fullScreenVideo = false;
    // Full scale of display formats 10 to 12; files before version 6 store none.
    float maximum = 100.0f;
    int32_t targetId = -1;
    uint8_t targetValue[kTargetValueBytes] = {};
    int32_t levelNumber = 0;
    int32_t playerFilter = -1;  // 0 any player, 1 to 4 that player, other values none
    int32_t transition = 0;
    float transitionDelay = 0;
    float transitionTime = 1.0f;
    int32_t secondTransition = 0;
    float secondTransitionDelay = 0;
    float secondTransitionTime = 1.0f;
    float transitionState = 0;
};

struct FrontEndPage {
    char16_t name[kPageNameUnits] = {};
    int32_t pageNumber = 0;
    int32_t skipLink = 0;
    int32_t timerLink = 0;
    FrontEndElement elements[kPageElements];
    CSprite* elementSprites[kPageElements] = {};
    int32_t elementCount = 0;
    float duration = 0;  // 0.0001 or less: no time-out
    int32_t musicCue = -1;
    bool skippable = true;
    bool showHUD = false;
    uint32_t highlightColours[kFrontEndPlayers] = {};
    uint32_t matchColours[kFrontEndPlayers] = {};
    uint32_t spareColour = 0;
    int32_t particleEffects[kPageEffects] = {-1, -1, -1};
};

// How an element is drawn this frame: colour, scale and the page effect's offset.
struct ElementLook {
    float r = 1, g = 1, b = 1, a = 1;
    CVector2 scale{1, 1};
    CVector3 offset{0, 0, 0};
};

// The front-end file's header and trailer: "ZelvoraFE000.001", a separator and three digits.
const DataFileFormat& FrontEndFileFormat();

class CFrontEnd : public FrontEndPages {
public:
    CFrontEnd();
    CFrontEnd(const CFrontEnd&) = delete;
    CFrontEnd& operator=(const CFrontEnd&) = delete;

    // Names, links and the look every page starts with, every element slot emptied.
    void SetDefaultPages();
    // The project's "<folder>\<name>.zvf"; a missing file leaves the pages as they were
    // after the reset of their counts and looks.
    void Load(std::u16string_view path);
    // The records after the header, up to the trailer; false when the bytes ran out first.
    bool Read(CBinaryReader& in, int32_t version);
    // Finds the border page and makes the element sprites.
    void Initialise();
    void ReleaseSprites();
    // Every element font remade at the project's resolution scale.
    void RescaleFonts();
    void Shutdown() { ReleaseSprites(); }

    // Outside the 64 pages the facts of a page that shows nothing.
    FrontEndPageFacts GetPageFacts(int32_t page) const override;
    void SwitchToPage(int32_t page) override;
    void StopPageMusic() override;
    // The current page's show-HUD flag.
    bool ShowsHud() const { return m_pages[m_currentPage].showHUD; }
    void Update();
    void Render();
    void RenderBorder();

    void ReadPlayerInput();
    // The selection of player index k (0..3) moved in direction 0 up, 1 down, 2 left, 3 right.
    FrontEndElement* Navigate(int32_t k, int32_t direction) const;
    void BuildSelectables();
    ElementLook GetElementLook(const FrontEndElement& element) const;
    bool IsInteractive() const;

    FrontEndPage& Page(int32_t page) { return m_pages[page]; }
    const FrontEndPage& Page(int32_t page) const { return m_pages[page]; }
    int32_t GetCurrentPage() const { return m_currentPage; }
    int32_t GetBorderPage() const { return m_borderPage; }
    int32_t GetStoredSetting() const { return m_storedSetting; }
    int32_t GetPageMusicVoice() const { return m_pageMusicVoice; }
    FrontEndElement* GetSelection(int32_t k) const { return m_selection[k]; }
    void SetSelection(int32_t k, FrontEndElement* element) { m_selection[k] = element; }
    bool IsSelectionActive(int32_t k) const { return m_selectionActive[k]; }
    bool HasFired(int32_t k) const { return m_fire[k]; }
    int32_t GetPlayersSeen() const { return m_playersSeen; }
    const std::vector<FrontEndElement*>& Selectables() const { return m_selectables; }
    void SetScreenSize(int32_t width, int32_t height) {
        m_screenWidth = width;
        m_screenHeight = height;
    }

private:
    void ResetPageLooks();
    void ReleaseEffects();
    void ReadPage(CBinaryReader& in, int32_t version, FrontEndPage& page);
    void ConvertPixelPositions(int32_t pagesRead);
    void PlayPageMusic(const FrontEndPage& page);
    void SetUpPageEffects(const FrontEndPage& page);
    void StartTransitions(FrontEndPage& page);
    void UpdateScreenSize();
    void UpdateElement(FrontEndElement& element, int32_t index);
    void Transition(FrontEndElement& element);
    void QueueElementText(FrontEndElement& element);
    // The name entry for a text value that is a high-score name; the shown text gets the cursor.
    void EnterName(const void* value, char16_t* shown, size_t capacity);
    // The high-score entry whose name is typed, or was typed last on this page; -1 none.
    int32_t NamedEntry() const;
    // Whether the element shows the score or the name of that entry, which stands as chosen.
    bool ShowsNamedEntry(const FrontEndElement& element) const;
    // False for a name-entry prompt while no name is typed.
    bool IsTextShown(const FrontEndElement& element) const;
    bool Fires(const FrontEndElement& element, int32_t index, int32_t player) const;
    void RunAction(const FrontEndElement& element);
    void RunGameAction(const FrontEndElement& element);
    void StartGame(const FrontEndElement& element);
    void ShowPage(GameMode mode, int32_t page);
    void ApplyEffect(ElementLook& look, bool selected, bool matched) const;
    void SetTargetVariable(const FrontEndElement& element) const;
    bool IsMatched(const FrontEndElement& element) const;
    void ReadPlayer(int32_t n, Player& player);
    void Step(int32_t n, int32_t direction);
    void RenderVideos(bool borderPage);
    bool OtherPageNamesAnotherVideo() const;
    void RenderElementSprite(const FrontEndElement& element, CSprite& sprite, const CVector2& renderScale,
                             bool borderPage);
    CVector2 PixelPosition(const CVector3& percent) const;
    bool IsBorderPage() const { return m_borderPage >= 0 && m_currentPage == m_borderPage; }

    FrontEndPage m_pages[kFrontEndPages];
    int32_t m_currentPage = 0;
    int32_t m_pageMusicVoice = -1;
    int32_t m_pageMusicCue = -1;
    int32_t m_storedSetting = 50;
    std::vector<FrontEndElement*> m_selectables;
    FrontEndElement* m_selection[kFrontEndPlayers] = {};
    bool m_selectionActive[kFrontEndPlayers] = {};
    bool m_fire[kFrontEndPlayers] = {};
    bool m_directionLatch[kFrontEndPlayers] = {};
    int32_t m_playersSeen = 0;
    int32_t m_borderPage = -1;
    float m_pageTime = 0;
    // Counts every page switch, so that an update notices one made by an action.
    int32_t m_pageSwitches = 0;
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    ParticleEmitter* m_effects[kPageEffects] = {};
    // Whether the one video player holds a clip this front end opened.
    bool m_videoOpened = false;
    // The entry whose name was typed last, until the page changes.
    int32_t m_lastNamedEntry = -1;
};
