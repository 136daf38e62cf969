/*
 * Runs a collapsible section's header: its entry into the window's layout, its clicks and its
 * drawing. CreateScope looks up the open state by section id and, for a closed section, saves the
 * y cursor; EndSection takes that cursor back. Update turns a click into a new state in the
 * window's map and asks for a new layout, then draws the header into its own target, which Render
 * shows. The section id has to be set before CreateScope, and each start needs its end.
 */
#include "engine/gui/gui_scope.h"

#include <cmath>

#include <algorithm>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_window.h"
#include "platform/os/text_cut.h"

namespace {

constexpr float kTitleGap = 10.0f;

uint32_t PackChannel(float value) {
    if (value >= 1.0f) return 255;
    // Written as a negation so that NaN also gives 0 instead of reaching the integer conversion.
    if (!(value > 0.0f)) return 0;
    return static_cast<uint32_t>(value * 255.0f);
}

float UnpackChannel(uint32_t packed, int shift) { return static_cast<float>((packed >> shift) & 0xFF) / 255.0f; }

}  // namespace

bool CDXScope::CreateScope(CDXWindow* parent, int32_t x, int32_t* y, int32_t w, int32_t h, GuiColour colour,
                           bool, const char16_t* title, bool openByDefault) {
    SetPicture(kOpenArrow, MakeGroupPicture(kOpenArrowPicture));
    SetPicture(kClosedArrow, MakeGroupPicture(kClosedArrowPicture));
    os::CopyCutUtf16(m_title, title);
    CDXControl::Create(parent, x, y ? *y : 0, w, h, colour, false);
    if (!parent || !y) return true;
    ScopeKindLayout& layout = Layout(*parent);
    // try_emplace keeps a state the window already knows; openByDefault counts only the first time
    // an id is seen.
    const bool open = layout.openStates.try_emplace(m_sectionId, openByDefault).first->second;
    if (!open) {
        ++layout.depth;
        // A stack, because sections can nest: inner ones have to end before outer ones.
        layout.savedY.push_back(*y);
    }
    return true;
}

void CDXScope::SetOpenFromWindow(bool openByDefault) {
    m_open = openByDefault;
    if (!GetParent()) return;
    const auto& states = Layout(*GetParent()).openStates;
    // Looks without inserting, so an unknown id stays unknown to the window.
    if (auto found = states.find(m_sectionId); found != states.end()) m_open = found->second;
}

void CDXScope::SetHeadingColour(GuiColour colour) {
    // Alpha goes in the top byte, then red, green and blue; Update unpacks with the same shifts.
    // Red 1, green 0.5, blue 0 and alpha 1 give 0xFFFF7F00.
    m_headingColour = PackChannel(colour.a) << 24 | PackChannel(colour.r) << 16 | PackChannel(colour.g) << 8 |
                      PackChannel(colour.b);
}

void CDXScope::EndSection(int32_t* y) {
    if (!y) return;
    CDXWindow* window = GetParent();
    if (window) {
        ScopeKindLayout& layout = Layout(*window);
        // Reads the same map entry as CreateScope, so the state must not change between the two,
        // or the saved cursors no longer pair up. With a header 20 high begun at y 100, a closed
        // section ends at 120 wherever its contents moved the cursor; an open one whose contents
        // reached 300 ends at 320.
        const auto found = layout.openStates.find(GetSectionId());
        if (found != layout.openStates.end() && !found->second) {
            // An end without its start must not leave later sections uncollapsed.
            layout.depth = std::max(0, layout.depth - 1);
            if (!layout.savedY.empty()) {
                *y = layout.savedY.back();
                layout.savedY.pop_back();
            }
        }
    }
    *y += GetHeight();
}

bool CDXScope::IsMouseOnHeader(int32_t mouseX, int32_t mouseY) const {
    return InRectangle(mouseX, mouseY, 0, 0, GetWidth(), GetHeight());
}

void CDXScope::Update() {
    CDXControl::Update();
    const GuiMouse mouse = GetGuiMouse();
    m_drawingColour = GetColour();
    if (IsMouseOnHeader(mouse.x, mouse.y)) {
        m_drawingColour = {UnpackChannel(m_headingColour, 16), UnpackChannel(m_headingColour, 8),
                           UnpackChannel(m_headingColour, 0), UnpackChannel(m_headingColour, 24)};
    }
    // A click is a release whose press began on the header; where the button comes up is not
    // tested.
    if (!mouse.left && mouse.previousLeft && IsMouseOnHeader(mouse.pressX, mouse.pressY) && GetParent()) {
        m_open = !m_open;
        StoreState(*GetParent(), m_open);
        GetParent()->SetLayoutChanged(true);
    }
    if (!IsVisible() || !BeginOwnTarget(GetWidth(), GetHeight())) return;
    const GuiColour colour = Shade(m_drawingColour);
    DrawHeaderBar(colour);
    CSprite* arrow = GetPicture(m_open ? kOpenArrow : kClosedArrow);
    // Measures the open arrow in both states, so the title does not shift when the section
    // toggles. An arrow 16 wide puts it at 26.
    const float titleX = GetPicture(kOpenArrow) ? static_cast<float>(PictureWidth(GetPicture(kOpenArrow))) + kTitleGap
                                                : 0.0f;
    const auto height = static_cast<float>(GetHeight());
    if (g_pDXGUIText) {
        g_pDXGUIText->DrawString(m_title, titleX, CentredTextTop(height), 0.4f, colour.r, colour.g, colour.b, colour.a, 0);
    }
    // Rounded down to a whole pixel: an arrow 15 high in a header of 20 sits at 2, not 2.5.
    DrawPicture(arrow, 0.0f, std::floor((height - static_cast<float>(PictureHeight(arrow))) / 2.0f), 0.3f, colour);
    EndOwnTarget();
}

// Draws nothing by default; a kind of section with a bar overrides it.
void CDXScope::DrawHeaderBar(const GuiColour&) {}

void CDXScope::Render(bool intoOwnTarget) {
    if (!IsVisible() || !GetParent()) return;
    const CDXWindow& window = *GetParent();
    // A section starts at the window's left border whatever its x.
    const GuiScreenPoint origin = intoOwnTarget ? GuiScreenPoint{} : window.GetScreenPosition();
    const float x = static_cast<float>(origin.x + window.GetLeftBorderWidth());
    const float y = static_cast<float>(GetScreenPosition(intoOwnTarget).y) + RenderDrop();
    ShowTargetFrame(OwnFrame(), x, y, GetTextDepth());
}
