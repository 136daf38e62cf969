#pragma once
// The base of every control of the toolkit: its place in its parent window, its colour and
// state bytes, its skin pictures and its own render target, and the operations through which
// a window updates, hit-tests, clicks, focuses and draws it. Owners poll the changed, clicked
// and value-changed answers each frame; the listener list hears of the user's actions.
#include <array>
#include <cstdint>
#include <string>

#include "engine/graphics/sprite_frame.h"
#include "engine/gui/control_kind.h"
#include "engine/gui/gui_colour.h"
#include "engine/gui/gui_point.h"
#include "platform/framework/window_handle.h"

class CDXAdvancedScope;
class CDXListenerList;
class CDXWindow;
class CRenderTarget;
class CSprite;

// Click modes: how the window delivers clicks to a control.
inline constexpr int32_t kClickNone = 0;
inline constexpr int32_t kClickTextPlacement = 1;
inline constexpr int32_t kClickOnPress = 2;
inline constexpr int32_t kClickOnRelease = 3;

class CDXControl {
public:
    static constexpr int kPictureSlots = 11;
    // The first nine slots: top-left, top, top-right, left, right, bottom-left, bottom,
    // bottom-right, centre.
    static constexpr int kFramePieces = 9;
    static constexpr int kFrameCentre = 8;
    // The control frame of the skin table.
    static constexpr int32_t kFrameSkinIndex = 10;

    explicit CDXControl(ControlKind kind);
    // Lets go of the pictures and the target when Destroy did not (the manager's Terminate
    // deletes controls without it); never touches the parent.
    virtual ~CDXControl();
    CDXControl(const CDXControl&) = delete;
    CDXControl& operator=(const CDXControl&) = delete;

    // Places the control in the parent (which may be null) and joins its control list;
    // with loadSkin the nine frame pieces come from the skin table.
    virtual bool Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                        bool loadSkin);
    // Every frame of an updated window; the base clears changed.
    virtual void Update();
    // The base test: the parent is the top window at the mouse, the control is visible and
    // not hidden by its scope, the point is off the title strip (unless the window lets
    // controls be clicked there) and inside the rectangle, edges included.
    virtual bool HitTest(int32_t mouseX, int32_t mouseY);
    virtual int32_t GetClickMode(int32_t mouseX, int32_t mouseY);
    // Clicked, which it clears.
    virtual bool TakeClicked();
    virtual void OnClick();
    // While the left button is held after a press on the control.
    virtual void OnDrag();
    // Becoming and ceasing to be the window's active control.
    virtual void OnFocus();
    virtual void OnBlur();
    // Every frame for the window's active control.
    virtual void OnActiveTick();
    // intoOwnTarget: drawn into the window's target, whose origin is the window's corner.
    virtual void Render(bool intoOwnTarget);
    virtual void RenderCaption(bool intoOwnTarget);
    // Leaves the parent window and lets the pictures and the target go.
    virtual void Destroy();
    virtual void SetTag(uint8_t tag);
    virtual void SetPinned(uint8_t pinned);
    virtual void SetValueText(const char16_t* text);
    virtual void SetBoolValue(bool value);
    virtual void SetFloatValue(const float* value);
    virtual void SetIntValue(int32_t value);
    // The device is lost: the target's texture goes and is made again at the next draw.
    virtual void DropDeviceObjects();
    virtual bool IsChanged() const;
    // Whether the value differs from the one last committed; false for kinds without a value.
    virtual bool IsValueChanged();
    virtual bool IsHiddenByScope() const;
    // The scopes only; the y cursor is the caller's.
    virtual bool CreateScope(CDXWindow* parent, int32_t x, int32_t* y, int32_t w, int32_t h, GuiColour colour,
                             bool loadSkin, const char16_t* title, bool openByDefault);

    ControlKind GetKind() const { return m_kind; }
    CDXWindow* GetParent() const { return m_parent; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetWidth() const { return m_w; }
    int32_t GetHeight() const { return m_h; }
    void MoveTo(int32_t x, int32_t y);
    void SetWidth(int32_t w) { m_w = w; }
    void SetHeight(int32_t h) { m_h = h; }
    GuiColour GetColour() const { return m_colour; }
    void SetColour(GuiColour colour) { m_colour = colour; }
    bool IsEnabled() const { return m_enabled; }
    // A disabled control takes no input.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsFocused() const { return m_focused; }
    void SetFocused(bool focused) { m_focused = focused; }
    // The window marks a commit this way.
    void MarkChanged() { m_changed = true; }
    bool IsPinned() const { return m_pinned != 0; }
    uint8_t GetTag() const { return m_tag; }
    int32_t GetFrameWidth() const { return m_frameWidth; }
    int32_t GetFrameHeight() const { return m_frameHeight; }
    CDXAdvancedScope* GetOwningScope() const { return m_owningScope; }
    void ForgetOwningScope() { m_owningScope = nullptr; }
    CSprite* GetPicture(int slot) const;
    CRenderTarget* GetRenderTarget() const { return m_renderTarget; }

    // The top-left corner on the screen: the window's place (its corner when drawing into
    // its target) plus the control's, less the window's scroll unless pinned.
    GuiScreenPoint GetScreenPosition(bool intoOwnTarget) const;
    // The colour less 0.4 when disabled, less 0.09 when not focused.
    GuiColour Shade(GuiColour colour) const;
    // The window's depth less 0.0005, less as much again when focused; text a step above.
    float GetDepth() const;
    float GetTextDepth() const;
    // The parent's title, empty without a parent.
    std::u16string GetWindowName() const;

protected:
    void SetParent(CDXWindow* parent) { m_parent = parent; }
    bool BaseHitTest(int32_t mouseX, int32_t mouseY) const;
    // The base test's conditions short of the rectangle.
    bool MayBeHit(int32_t mouseX, int32_t mouseY) const;
    void SetFrameSize(int32_t width, int32_t height) {
        m_frameWidth = width;
        m_frameHeight = height;
    }
    bool InRectangle(int32_t mouseX, int32_t mouseY, int32_t left, int32_t top, int32_t w, int32_t h) const;
    // Replaces the slot's picture; the new one is drawn on layer 1.
    void SetPicture(int slot, CSprite* picture);
    // A stand-alone sprite of the skin group for the skin table's entry, or for a sprite id
    // of the skin group; null for no picture (a negative id or a sprite without frames).
    static CSprite* MakeSkinPicture(int32_t skinIndex);
    static CSprite* MakeGroupPicture(int32_t spriteId);
    void DeletePictures();
    // The nine frame pieces around the rectangle, the centre repeated inside when asked; a
    // one-pixel outline without them.
    void DrawFrame(float x, float y, float w, float h, float depth, GuiColour colour, bool fillCentre) const;
    const std::array<CSprite*, kPictureSlots>& Pictures() const { return m_pictures; }
    CSpriteFrame& OwnFrame() { return m_ownFrame; }
    // The manager's listener list, null without one.
    static const CDXListenerList* Listeners();
    // The parent is the manager's top window.
    bool ParentIsTopWindow() const;
    // Opens the control's own target at width x height for drawing, cleared to transparent,
    // with the blend that copies what is drawn; false when it cannot be opened.
    bool BeginOwnTarget(int32_t width, int32_t height);
    // Closes it, shows it through the own frame and brings the usual blend back.
    void EndOwnTarget();

    bool m_changed = false;
    bool m_clicked = false;

private:
    void ReleaseTarget();

    CDXWindow* m_parent = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_w = 0;
    int32_t m_h = 0;
    GuiColour m_colour;
    bool m_enabled = false;
    bool m_visible = false;
    bool m_focused = false;
    int32_t m_frameWidth = 2;
    int32_t m_frameHeight = 2;
    uint8_t m_tag = 1;
    uint8_t m_pinned = 0;
    ControlKind m_kind;
    std::array<CSprite*, kPictureSlots> m_pictures{};
    CRenderTarget* m_renderTarget = nullptr;
    CSpriteFrame m_ownFrame;
    CDXAdvancedScope* m_owningScope = nullptr;
    int32_t m_savedSpriteLayer = 0;
    int32_t m_savedSpriteSpace = 0;
};

// The text entry kinds (text boxes and spin boxes) take the window's key-down and character
// messages (true when the key was used), and ask their window to move the focus on: forwards
// after Enter or Tab, backwards after Shift+Tab. Taking a request clears it.
class CDXTextEntry : public CDXControl {
public:
    using CDXControl::CDXControl;
    virtual bool HandleKeyboard(framework::WindowHandle window, uint32_t message, uintptr_t wparam,
                                intptr_t lparam) = 0;
    virtual bool TakeCommitRequest() = 0;
    virtual bool TakeBackTabRequest() = 0;
};
