// The manager's z-order of windows: the front window, depths, what the mouse is over, and
// the suspension of every window.
#include <algorithm>

#include "engine/gui/entity_ribbon.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"

// Does not look for the window first, so it is meant for one not yet in the order; a listed window
// would end up there twice. BringToFront is the way to move a listed one.
void CDXGUIManager::PutInFront(CDXWindow* window) {
    // A full list loses its last window from the order, not from the manager.
    std::copy_backward(m_zOrder.begin(), m_zOrder.end() - 1, m_zOrder.end());
    m_zOrder.front() = window;
    m_topWindow = window;
}

// Closes the gap, so that the empty places stay together at the end, where IsTopWindowAt stops.
// The front window is read again even if nothing was found, and is null once the order is empty.
void CDXGUIManager::TakeOutOfZOrder(CDXWindow* window) {
    auto found = std::find(m_zOrder.begin(), m_zOrder.end(), window);
    if (found != m_zOrder.end()) {
        std::copy(found + 1, m_zOrder.end(), found);
        m_zOrder.back() = nullptr;
    }
    m_topWindow = m_zOrder.front();
}

void CDXGUIManager::BringToFront(CDXWindow* window) {
    if (!window || !window->IsVisible() || window->IsTopmost()) return;
    auto found = std::find(m_zOrder.begin(), m_zOrder.end(), window);
    if (found == m_zOrder.end()) return;
    // Moves the windows ahead of this one back by a place: with A B C D and C chosen, the order
    // becomes A A B D, and then C A B D.
    std::copy_backward(m_zOrder.begin(), found, found + 1);
    m_zOrder.front() = window;
    m_topWindow = window;
}

float CDXGUIManager::GetWindowDepth(const CDXWindow* window) const {
    if (!window) return kUnlistedDepth;
    if (window->IsTopmost()) return kTopmostDepth;
    auto found = std::find(m_zOrder.begin(), m_zOrder.end(), window);
    if (found == m_zOrder.end()) return kUnlistedDepth;
    // Places count from 1, so the front window gets kDepthPerPlace and the third three times that,
    // up to kDeepestDepth.
    const float place = static_cast<float>(found - m_zOrder.begin() + 1);
    return std::min(kDepthPerPlace * place, kDeepestDepth);
}

bool CDXGUIManager::IsTopWindowAt(const CDXWindow* window) const {
    if (!window) return false;
    const int32_t x = GetGuiMouse().x;
    const int32_t y = GetGuiMouse().y;
    if (!window->HitTest(x, y)) return false;
    for (const CDXWindow* other : m_zOrder) {
        // The order runs from front to back, so reaching the window itself means that nothing
        // ahead of it covers the point. An empty place ends the list.
        if (!other || other == window) break;
        if (!other->IsVisible() || other->IsClickThrough()) continue;
        // Windows that share a tab strip do not cover each other.
        if (window->GetTabStrip() && other->GetTabStrip() == window->GetTabStrip()) continue;
        if (other->HitTest(x, y)) return false;
    }
    return true;
}

void CDXGUIManager::SuspendWindows() {
    for (size_t i = 0; i < m_windows.size(); ++i) {
        CDXWindow* window = m_windows[i];
        // Topmost windows stay on screen and are not marked, so reactivating leaves them alone.
        m_wasVisible[i] = window && window->IsVisible() && !window->IsTopmost();
        if (m_wasVisible[i]) window->SetVisible(false, false);
    }
    // The last entry belongs to the ribbon, so m_wasVisible has to be longer than m_windows.
    m_wasVisible.back() = m_entityRibbon && m_entityRibbon->IsVisible();
    if (m_wasVisible.back()) m_entityRibbon->SetVisible(false, false);
    // Set after the hiding, because SetVisible calls ForgetSuspendedWindow, which would wipe the
    // marks just made if the flag were already up.
    m_windowsSuspended = true;
}

void CDXGUIManager::ReactivateWindows() {
    // Cleared first: showing a window while suspended reactivates them.
    m_windowsSuspended = false;
    for (size_t i = 0; i < m_windows.size(); ++i) {
        if (m_wasVisible[i] && m_windows[i]) m_windows[i]->SetVisible(true, false);
        m_wasVisible[i] = false;
    }
    if (m_wasVisible.back() && m_entityRibbon) m_entityRibbon->SetVisible(true, false);
    m_wasVisible.back() = false;
}

// Takes away the mark of a window hidden during the suspension, so that ReactivateWindows does not
// show it again.
void CDXGUIManager::ForgetSuspendedWindow(const CDXWindow* window) {
    if (!m_windowsSuspended || !window) return;
    for (size_t i = 0; i < m_windows.size(); ++i) {
        if (m_windows[i] == window) m_wasVisible[i] = false;
    }
    if (window == m_entityRibbon) m_wasVisible.back() = false;
}

void CDXGUIManager::ShowSizingCursor(const CDXWindow* window, framework::SystemCursor cursor) {
    m_cursorOwner = window;
    if (framework::GetSystemCursor() != cursor) framework::SetSystemCursor(cursor);
}

void CDXGUIManager::LetGoOfCursor(const CDXWindow* window) {
    // A window that no longer owns the cursor must not reset the shape another one has since set.
    if (!window || window != m_cursorOwner) return;
    m_cursorOwner = nullptr;
    framework::SetSystemCursor(framework::SystemCursor::Arrow);
}
