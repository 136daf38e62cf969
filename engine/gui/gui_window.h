#pragma once
// A window of the toolkit: a rectangle of the back buffer holding a list of controls, with
// a vertical scroll bar, the keyboard focus on one control at a time and the collapsible
// sections' states, a frame of skin pictures with its title, close box and Done/OK/Cancel
// buttons, and its own render target that its controls are drawn into and clipped by. It
// routes the mouse and keys to its controls once a frame, is dragged, resized, faded in and
// closed, and keeps the outcome (closed, cancelled, accepted) for its owner to read.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/graphics/sprite_frame.h"

#include "engine/gui/control_kind.h"
#include "engine/gui/gui_colour.h"
#include "engine/gui/gui_point.h"
#include "engine/gui/window_scopes.h"

class CDXButton;
class CDXControl;
class CDXScrollBar;
class CDXTabStrip;
class CRenderTarget;
class CSprite;

class CDXWindow {
public:
    static constexpr int kTitleCapacity = 32;
    static constexpr int kFramePieces = 9;
    // Frame pieces: top-left, top, top-right, left, right, bottom-left, bottom, bottom-right, centre.
    enum FramePiece { kTopLeft, kTop, kTopRight, kLeft, kRight, kBottomLeft, kBottom, kBottomRight, kCentre };
    static constexpr int32_t kScrollBarWidth = 20;
    static constexpr int32_t kButtonBarHeight = 29;
    static constexpr int32_t kEdgeStripWidth = 10;
    // The edges' zones that resize, and the smallest size resizing leaves.
    static constexpr int32_t kResizeZone = 9;
    static constexpr int32_t kMinimumSize = 100;

    CDXWindow();
    // Forgets its controls (the manager owns them) and lets its pictures go.
    virtual ~CDXWindow();
    CDXWindow(const CDXWindow&) = delete;
    CDXWindow& operator=(const CDXWindow&) = delete;

    // Places the window, takes its frame pictures from the skin table by flag and adds its
    // scroll bar; every control entry is emptied. The result is whether it fades in.
    virtual bool Create(int32_t x, int32_t y, int32_t w, int32_t h, const char16_t* title, uint32_t flags,
                        GuiColour frameColour, GuiColour highlightColour, bool movable, CSprite* background);
    // Removes its controls through the manager and lets its pictures go.
    virtual void Destroy();
    // Once a frame: the controls' updates, their drags, the focus and the clicks.
    virtual void Update();
    virtual void Render(bool fadePictureAllowed, bool intoFadeTarget, bool fillInterior);
    // Removes and deletes every control but the scroll bars and tab strips; the scroll bars
    // go back to range 0.
    virtual void ClearControls();
    // Keeps the control in the first empty entry (else appended), clears its focus and
    // extends the scroll range over it.
    virtual void AddControl(CDXControl* control);
    // Empties the control's entry (a list box's scroll bar's too); others are ignored.
    virtual void RemoveControl(CDXControl* control);
    virtual CDXControl* GetActiveControl() const { return m_activeControl; }
    // Null outside 0..count - 1.
    virtual CDXControl* GetControl(int32_t index) const;
    // Empty entries included.
    virtual int32_t GetControlCount() const { return static_cast<int32_t>(m_controls.size()); }
    // The whole rectangle, edges included.
    virtual bool HitTest(int32_t x, int32_t y) const;
    // Some enabled control accepts the point.
    virtual bool IsControlAt(int32_t x, int32_t y) const;
    virtual bool IsOnTitleBar(int32_t x, int32_t y) const;
    virtual bool IsOnLeftEdge(int32_t x, int32_t y) const;
    // Of the left-edge picture's first frame; 0 without it.
    virtual int32_t GetLeftBorderWidth() const;
    // Of the top-left corner picture's first frame; 0 without it.
    virtual int32_t GetTopBorderHeight() const;
    // Makes the window a page of the tab strip and shows its scroll bar.
    virtual void SetTabStrip(CDXControl* tabStrip);
    // The device is lost or reset: the controls let their textures go.
    virtual void DropDeviceObjects();

    // Empties the control list without touching the controls: they are gone already.
    void ForgetControls();
    // The old active control loses the focus (its handler runs, its focus byte is cleared),
    // the new one gains it; null leaves none.
    void SetActiveControl(CDXControl* control);

    // Shows or hides; hiding the top window takes the focus from its active control.
    void SetVisible(bool show, bool noFade);
    bool IsVisible() const { return m_visible; }
    GuiScreenPoint GetScreenPosition() const;
    void SetScreenPosition(GuiScreenPoint position);
    int32_t GetWidth() const { return m_w; }
    int32_t GetHeight() const { return m_h; }
    const char16_t* GetTitle() const { return m_title; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsTopmost() const;
    bool HasButtonBar() const;
    GuiColour GetFrameColour() const { return m_frameColour; }
    GuiColour GetHighlightColour() const { return m_highlightColour; }
    int32_t GetInputMode() const { return m_inputMode; }
    void SetInputMode(int32_t mode) { m_inputMode = mode; }
    bool IsClickThrough() const { return m_clickThrough; }
    void SetClickThrough(bool through) { m_clickThrough = through; }
    bool IsInputArmed() const { return m_inputArmed; }
    CDXControl* GetTabStrip() const { return m_tabStrip; }
    // Resizing moves the scroll bar and places the buttons again; the other pages of a tab
    // page's strip take the same size.
    void SetHeight(int32_t h);
    void SetWidth(int32_t w);

    // Puts the page on the strip at index 0..9 (the one there before hides), shown only when
    // that is the current tab.
    static void SetTab(CDXTabStrip* strip, int32_t index, const char16_t* title, CDXWindow* page);
    // Hides and clears the page; the current page gone, the next, else the previous, else the
    // first shows in front.
    static void RemoveTab(CDXTabStrip* strip, int32_t index);
    // Stores the current tab; shows and hides nothing.
    static void SetTabIndex(CDXTabStrip* strip, int32_t index);
    static void HideCurrentTab(CDXTabStrip* strip, bool hide);
    // The strip this window is a page of; null when none.
    CDXTabStrip* GetPages() const;

    // The outcome: closed by a button, the close box or Escape; cancelled; accepted by OK or Done.
    bool IsClosed() const { return m_closed; }
    bool IsCancelled() const { return m_cancelled; }
    bool IsDone() const { return m_accepted; }
    // Reads accepted and clears it.
    bool TakeDone();
    void ClearOutcome();
    bool IsFading() const { return m_fading; }
    float GetFadeProgress() const { return m_fadeProgress; }
    bool IsDragging() const { return m_dragging; }
    bool IsResizing() const { return m_resizingVertically || m_resizingHorizontally; }
    CDXButton* GetDoneButton() const { return m_doneButton; }
    CDXButton* GetOkButton() const { return m_okButton; }
    CDXButton* GetCancelButton() const { return m_cancelButton; }

    // The client area on the screen: inside the frame, below a page's tab strip, left of a
    // scroll bar in use.
    int32_t GetClientX() const;
    int32_t GetClientY() const;
    int32_t GetClientWidth() const;
    // Between the frame's left and right edges, a scroll bar's band included.
    int32_t GetInnerWidth() const;
    int32_t GetClientHeight() const;
    int32_t GetBottomBorderHeight() const;
    // The own scroll bar's place in the window: the client band's top (below a page's strip)
    // and its height less the button bar.
    int32_t GetScrollBarTop() const;
    int32_t GetScrollBarHeight() const;

    CDXScrollBar* GetScrollBar() const { return m_scrollBar; }
    // 0 without a scroll bar; the setter clamps to its range and does nothing without one.
    int32_t GetScrollPosition() const;
    void SetScrollPosition(int32_t position);

    WindowScopes& Scopes() { return m_scopes; }
    const WindowScopes& Scopes() const { return m_scopes; }
    // The advanced scope that owns controls created now; null outside closed sections.
    CDXAdvancedScope* GetCurrentAdvancedScope() const;
    bool IsLayoutChanged() const { return m_layoutChanged; }
    void SetLayoutChanged(bool changed) { m_layoutChanged = changed; }

protected:
    // Steps of Update.
    void UpdateControls();
    // True while the mouse is on the edges or resizing, so the sizing arrow shows.
    bool ResizeVertically();
    bool ResizeHorizontally();
    void DrawClientTarget();
    void AdvanceFade();
    // A press on the title bar or left strip starts a drag; any other frame ends one.
    void DragWindow(bool wasTopAtMouse, bool wasResizingVertically, bool wasResizingHorizontally);
    // True when the press closed the window.
    bool PressCloseBox();
    void CloseByEscape();
    void TakeButtonOutcomes();
    void Close(bool accepted);
    void MakeButtons();
    void PlaceButtons();
    void PlaceScrollBar();
    // The size set on this window alone, its scroll bar and buttons following.
    void PlaceSize(int32_t w, int32_t h);
    void ForEachOtherPage(void (*apply)(CDXWindow& page, const CDXWindow& from), int32_t pages) const;
    void ShareSizeWithPages() const;
    void ShareOutcomeWithPages() const;
    bool IsOnCloseBox(int32_t x, int32_t y) const;
    // Steps of Render.
    void RenderFrame(float x, float y, float depth, GuiColour colour, bool fillInterior);
    void RenderTitle(float x, float y, float depth);
    void RenderClientPicture(float x, float y, float depth);
    void RenderDirectControls(bool atCorner);
    // Below the top border, and below a page's tab strip while it shows.
    int32_t GetContentTop() const;
    // An open list and kind 5 are drawn over the client picture, so they are not clipped.
    static bool IsDrawnOverClient(ControlKind kind);
    // The scroll bar of the open list, drawn with it.
    bool IsOverOpenList(const CDXControl* control) const;
    // True when a held button went to the controls.
    bool DragControls();
    void ArmInput();
    void MoveFocusByTab();
    void FocusOnPress(bool& skipActiveTick);
    void RunActiveControl();
    void RenderControls();
    void ReleasePictures();
    void ReleaseTargets();
    static bool IsFocusable(const CDXControl* control);
    int32_t IndexOf(const CDXControl* control) const;

    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_w = 0;
    int32_t m_h = 0;
    char16_t m_title[kTitleCapacity] = {};
    uint32_t m_flags = 0;
    GuiColour m_frameColour;
    GuiColour m_highlightColour;
    bool m_visible = false;
    bool m_movable = false;
    bool m_inputArmed = false;
    bool m_controlCapture = false;
    bool m_layoutChanged = false;
    bool m_clickThrough = false;
    int32_t m_inputMode = 0;
    std::deque<CDXControl*> m_controls;
    CDXControl* m_activeControl = nullptr;
    std::array<CSprite*, kFramePieces> m_framePictures{};
    CSprite* m_closeBox = nullptr;
    CSprite* m_background = nullptr;
    CDXScrollBar* m_scrollBar = nullptr;
    CDXControl* m_tabStrip = nullptr;
    CDXButton* m_doneButton = nullptr;
    CDXButton* m_okButton = nullptr;
    CDXButton* m_cancelButton = nullptr;
    std::unique_ptr<CRenderTarget> m_clientTarget;
    std::unique_ptr<CRenderTarget> m_fadeTarget;
    CSpriteFrame m_clientPicture;
    CSpriteFrame m_fadePicture;
    bool m_closed = false;
    bool m_cancelled = false;
    bool m_accepted = false;
    bool m_fading = false;
    bool m_fadeEnabled = false;
    float m_fadeProgress = 0.0f;
    bool m_dragging = false;
    bool m_resizingVertically = false;
    bool m_fromBottomEdge = false;
    int32_t m_heightAtResizeStart = 0;
    bool m_resizingHorizontally = false;
    bool m_fromRightEdge = false;
    int32_t m_widthAtResizeStart = 0;
    WindowScopes m_scopes;
};
