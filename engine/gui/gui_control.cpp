/*
 * Provides the behaviour that controls share: placement, hit testing, shading, depth and ownership
 * of pictures and a render target. Create ties a control to its window, and position, scrolling
 * and depth are then worked out from that window on request. Clicks and changes are kept as flags
 * that are polled, and many hooks are empty here for derived controls to fill. Destroy takes the
 * control off its window before freeing its resources.
 */
#include "engine/gui/gui_control.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/advanced_scope.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/window_flags.h"

namespace {

constexpr float kDisabledShade = 0.4f;
constexpr float kUnfocusedShade = 0.09f;
constexpr float kDepthStep = 0.0005f;

// Takes the pointer by reference and nulls it, so deleting the same slot twice does no harm. The
// sprite is deleted directly once the manager is gone.
void DeleteSprite(CSprite*& sprite) {
    if (!sprite) return;
    if (g_pSpriteManager) {
        g_pSpriteManager->DeleteStandaloneSprite(sprite);
    } else {
        delete sprite;
    }
    sprite = nullptr;
}

}  // namespace

CDXControl::CDXControl(ControlKind kind) : m_kind(kind) {}

// Destroy frees the same things, and a second pass finds the picture slots already null. Unlike
// Destroy, this does not take the control off its window.
CDXControl::~CDXControl() {
    DeletePictures();
    ReleaseTarget();
}

bool CDXControl::Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                        bool loadSkin) {
    m_parent = parent;
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
    m_colour = colour;
    m_enabled = true;
    m_visible = true;
    if (parent) parent->AddControl(this);
    m_frameWidth = 2;
    m_frameHeight = 2;
    m_focused = false;
    m_clicked = false;
    m_changed = false;
    m_tag = 1;
    m_pinned = 0;
    // The control joins whichever advanced scope the window has current at this moment, and is
    // hidden while that scope is closed.
    m_owningScope = parent ? parent->GetCurrentAdvancedScope() : nullptr;
    if (loadSkin) {
        for (int piece = 0; piece < kFramePieces; ++piece) SetPicture(piece, MakeSkinPicture(kFrameSkinIndex + piece));
        // The first piece sets the frame size for all of them; if it is missing the size is 0, not
        // the default of 2.
        const CSprite* corner = m_pictures[0];
        m_frameWidth = corner ? corner->GetFrameWidth() : 0;
        m_frameHeight = corner ? corner->GetFrameHeight() : 0;
    }
    // A target left from an earlier Create is kept and not allocated again.
    if (!m_renderTarget) m_renderTarget = new CRenderTarget;
    return true;
}

// A change therefore lasts until the next update; an override that skips this must clear the flag
// itself.
void CDXControl::Update() { m_changed = false; }

bool CDXControl::HitTest(int32_t mouseX, int32_t mouseY) { return BaseHitTest(mouseX, mouseY); }

int32_t CDXControl::GetClickMode(int32_t, int32_t) { return kClickNone; }

bool CDXControl::TakeClicked() {
    const bool clicked = m_clicked;
    m_clicked = false;
    return clicked;
}

void CDXControl::OnClick() { m_clicked = true; }
void CDXControl::OnDrag() {}
void CDXControl::OnFocus() { m_changed = false; }
void CDXControl::OnBlur() {}
void CDXControl::OnActiveTick() {}
void CDXControl::Render(bool) {}
void CDXControl::RenderCaption(bool) {}

void CDXControl::Destroy() {
    // The window must not keep a control that is about to be deleted.
    if (m_parent) m_parent->RemoveControl(this);
    m_parent = nullptr;
    DeletePictures();
    ReleaseTarget();
}

void CDXControl::SetTag(uint8_t tag) { m_tag = tag; }
void CDXControl::SetPinned(uint8_t pinned) { m_pinned = pinned; }
void CDXControl::SetValueText(const char16_t*) {}
void CDXControl::SetBoolValue(bool) {}
void CDXControl::SetFloatValue(const float*) {}
void CDXControl::SetIntValue(int32_t) {}

// The render target object stays with the control here, whereas ReleaseTarget deletes it.
void CDXControl::DropDeviceObjects() {
    ReleaseRenderTarget(m_renderTarget);
    m_ownFrame.SetTexture(nullptr);
}

bool CDXControl::IsChanged() const { return m_changed; }
bool CDXControl::IsValueChanged() { return false; }

bool CDXControl::IsHiddenByScope() const { return m_owningScope && !m_owningScope->IsOpen(); }

bool CDXControl::CreateScope(CDXWindow*, int32_t, int32_t*, int32_t, int32_t, GuiColour, bool, const char16_t*, bool) {
    return false;
}

void CDXControl::MoveTo(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

CSprite* CDXControl::GetPicture(int slot) const {
    return (slot >= 0 && slot < kPictureSlots) ? m_pictures[static_cast<size_t>(slot)] : nullptr;
}

// Drawing into the window's own target leaves out the window's screen position, but scrolling
// still applies. For a window at (100, 50) scrolled by 15, a control at (10, 40) is at (110, 75)
// on screen, or at (110, 90) if pinned.
GuiScreenPoint CDXControl::GetScreenPosition(bool intoOwnTarget) const {
    GuiScreenPoint origin;
    int32_t scroll = 0;
    if (m_parent) {
        if (!intoOwnTarget) origin = m_parent->GetScreenPosition();
        scroll = m_parent->GetScrollPosition();
    }
    return {origin.x + m_x, origin.y + m_y - (m_pinned ? 0 : scroll)};
}

// Only one shade applies, and disabled wins over unfocused: a channel of 0.5 becomes 0.1 when
// disabled and 0.41 when merely unfocused.
GuiColour CDXControl::Shade(GuiColour colour) const {
    if (!m_enabled) return DarkenColour(colour, kDisabledShade);
    if (!m_focused) return DarkenColour(colour, kUnfocusedShade);
    return colour;
}

float CDXControl::GetDepth() const {
    const float window = g_pDXGUIManager ? g_pDXGUIManager->GetWindowDepth(m_parent) : CDXGUIManager::kUnlistedDepth;
    return window - kDepthStep - (m_focused ? kDepthStep : 0.0f);
}

float CDXControl::GetTextDepth() const { return GetDepth() - kDepthStep; }

std::u16string CDXControl::GetWindowName() const { return m_parent ? std::u16string(m_parent->GetTitle()) : u""; }

bool CDXControl::MayBeHit(int32_t mouseX, int32_t mouseY) const {
    if (!m_parent || !g_pDXGUIManager || !g_pDXGUIManager->IsTopWindowAt(m_parent)) return false;
    if (!m_visible || IsHiddenByScope()) return false;
    // The title bar takes the mouse before any control under it, except in windows with the second
    // skin flag, where controls there can be hit.
    return (m_parent->GetFlags() & kWindowSecondSkin) != 0 || !m_parent->IsOnTitleBar(mouseX, mouseY);
}

bool CDXControl::BaseHitTest(int32_t mouseX, int32_t mouseY) const {
    return MayBeHit(mouseX, mouseY) && InRectangle(mouseX, mouseY, 0, 0, m_w, m_h);
}

bool CDXControl::InRectangle(int32_t mouseX, int32_t mouseY, int32_t left, int32_t top, int32_t w, int32_t h) const {
    const GuiScreenPoint at = GetScreenPosition(false);
    const int32_t x = at.x + left;
    const int32_t y = at.y + top;
    // Both edges count as inside, so a control 20 wide at x 100 is hit from 100 through 120.
    return mouseX >= x && mouseX <= x + w && mouseY >= y && mouseY <= y + h;
}

// Takes ownership of the sprite, even for a slot out of range, where it is deleted at once. It
// must not be the sprite already in the slot, since that one is deleted before the new one is
// stored.
void CDXControl::SetPicture(int slot, CSprite* picture) {
    if (slot < 0 || slot >= kPictureSlots) {
        DeleteSprite(picture);
        return;
    }
    DeleteSprite(m_pictures[static_cast<size_t>(slot)]);
    if (picture) picture->SetLayer(1);
    m_pictures[static_cast<size_t>(slot)] = picture;
}

CSprite* CDXControl::MakeSkinPicture(int32_t skinIndex) {
    return g_pDXGUIManager ? MakeGroupPicture(g_pDXGUIManager->GetSkinPicture(skinIndex)) : nullptr;
}

CSprite* CDXControl::MakeGroupPicture(int32_t spriteId) {
    if (spriteId < 0 || !g_pSpriteManager || !g_pDXGUIManager) return nullptr;
    CSprite* sprite = g_pSpriteManager->CreateStandaloneSprite(g_pDXGUIManager->GetSkinGroup(), spriteId);
    // A sprite without frames counts as missing; DeleteSprite nulls the pointer, so the caller
    // gets null. Otherwise the caller owns the result, usually by passing it to SetPicture.
    if (sprite && sprite->GetFrameCount() == 0) DeleteSprite(sprite);
    return sprite;
}

void CDXControl::DeletePictures() {
    for (CSprite*& picture : m_pictures) DeleteSprite(picture);
}

const CDXListenerList* CDXControl::Listeners() {
    return g_pDXGUIManager ? g_pDXGUIManager->GetListenerList() : nullptr;
}

bool CDXControl::ParentIsTopWindow() const {
    return m_parent && g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == m_parent;
}

void CDXControl::ReleaseTarget() {
    DeleteRenderTarget(m_renderTarget);
    m_ownFrame.SetTexture(nullptr);
}
