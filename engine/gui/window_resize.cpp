// A window resized by its edges, with the sizing arrows, and dragged by its title bar or left
// strip; the drag shows the window displaced and moves it when the button comes up.
#include <algorithm>

#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/window_flags.h"

namespace {

using framework::SystemCursor;

// Distances are measured inwards from an edge, so a point outside the window is negative and never
// in the zone.
bool InZone(int32_t distance) { return distance >= 0 && distance <= CDXWindow::kResizeZone; }

}  // namespace

// Answers true while the mouse is on the top or bottom edge or a resize is running, and shows the
// sizing arrow for as long. The height changes only after a press on an edge.
bool CDXWindow::ResizeVertically() {
    if (!m_visible || !(m_flags & (kWindowResizeHeight | kWindowResizeBoth)) || !g_pDXGUIManager) return false;
    // A running resize skips this test, since the mouse may have left the window or crossed
    // another.
    if (!m_resizingVertically && !g_pDXGUIManager->IsTopWindowAt(this)) return false;
    const GuiMouse mouse = GetGuiMouse();
    const int32_t fromBottom = m_y + m_h - mouse.y;
    const bool onEdge = (InZone(fromBottom) || InZone(mouse.y - m_y)) && mouse.x >= m_x && mouse.x <= m_x + m_w;
    const bool sizing = onEdge || m_resizingVertically;
    if (sizing) g_pDXGUIManager->ShowSizingCursor(this, SystemCursor::SizeNorthSouth);
    if (!mouse.left) {
        m_resizingVertically = false;
        return sizing;
    }
    if (IsGuiPress(mouse) && onEdge) {
        // In a window so low that both zones overlap, the bottom edge wins.
        m_fromBottomEdge = InZone(fromBottom);
        m_resizingVertically = true;
        m_heightAtResizeStart = m_h;
    }
    if (!m_resizingVertically) return sizing;
    // From the bottom edge the height follows the mouse: top at 100 and mouse at 350 give 250.
    // From the top edge it grows by the way the mouse went up since the press.
    const int32_t h = m_fromBottomEdge ? mouse.y - m_y : m_heightAtResizeStart - (mouse.y - mouse.pressY);
    SetHeight(std::max(h, kMinimumSize));
    return true;
}

bool CDXWindow::ResizeHorizontally() {
    if (!m_visible || !(m_flags & kWindowResizeBoth) || !g_pDXGUIManager) return false;
    // A running vertical resize also skips the test for the top window, so both directions can go
    // on together.
    const bool resizing = m_resizingHorizontally || m_resizingVertically;
    if (!resizing && !g_pDXGUIManager->IsTopWindowAt(this)) return false;
    const GuiMouse mouse = GetGuiMouse();
    const int32_t fromRight = m_x + m_w - mouse.x;
    const int32_t fromLeft = mouse.x - m_x;
    const int32_t fromBottom = m_y + m_h - mouse.y;
    const int32_t fromTop = mouse.y - m_y;
    const bool onEdge = (InZone(fromRight) || InZone(fromLeft)) && mouse.y >= m_y && mouse.y <= m_y + m_h;
    const bool onHorizontalEdge = (InZone(fromBottom) || InZone(fromTop)) && mouse.x >= m_x && mouse.x <= m_x + m_w;
    const bool sizing = onEdge || m_resizingHorizontally;
    if (sizing) {
        // Stands for the top right and bottom left corners; the tests below replace it on a plain
        // side edge or at the other two corners.
        SystemCursor cursor = SystemCursor::SizeNorthEastSouthWest;
        if (!onHorizontalEdge && !m_resizingVertically) {
            cursor = SystemCursor::SizeWestEast;
        } else if ((InZone(fromRight) && InZone(fromBottom)) || (InZone(fromLeft) && InZone(fromTop))) {
            cursor = SystemCursor::SizeNorthWestSouthEast;
        }
        g_pDXGUIManager->ShowSizingCursor(this, cursor);
    }
    if (!mouse.left) {
        m_resizingHorizontally = false;
        return sizing;
    }
    if (IsGuiPress(mouse) && onEdge) {
        m_fromRightEdge = InZone(fromRight);
        m_resizingHorizontally = true;
        m_widthAtResizeStart = m_w;
    }
    if (!m_resizingHorizontally) return sizing;
    // From the left edge, a window 200 wide pressed at x 100 and pulled to 70 becomes 230 wide.
    const int32_t w = m_fromRightEdge ? mouse.x - m_x : m_widthAtResizeStart - (mouse.x - mouse.pressX);
    SetWidth(std::max(w, kMinimumSize));
    return true;
}

// A press on a handle starts the drag, and the next call that is not such a press ends it and
// moves the window. It must therefore not be called while the button is merely held. The two
// resizing flags are handed in because the resize methods clear their own once the button is up.
void CDXWindow::DragWindow(bool wasTopAtMouse, bool wasResizingVertically, bool wasResizingHorizontally) {
    const GuiMouse mouse = GetGuiMouse();
    const bool onHandle = IsOnTitleBar(mouse.pressX, mouse.pressY) || IsOnLeftEdge(mouse.pressX, mouse.pressY);
    if (IsGuiPress(mouse) && onHandle && !IsControlAt(mouse.pressX, mouse.pressY) && m_movable && wasTopAtMouse) {
        m_dragging = true;
        return;
    }
    if (m_dragging) {
        m_dragging = false;
        // Sizing from the left edge moves x by the same way the width grew, so the right edge
        // stays put: x 100 with width 200 becomes 70 with 230. A vertical resize must leave x
        // alone, and a horizontal one y.
        if (!wasResizingVertically) m_x += mouse.x - mouse.pressX;
        if (!wasResizingHorizontally) m_y += mouse.y - mouse.pressY;
    }
    m_controlCapture = false;
}
