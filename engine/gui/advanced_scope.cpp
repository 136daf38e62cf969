/*
 * Tracks closed sections under construction by watching the window's advanced depth across the
 * base calls. A rise during creation pushes the section on closedAdvanced and a fall at its end
 * pops the last entry, so sections must end in the reverse of their creation order.
 */
#include "engine/gui/advanced_scope.h"

#include "engine/gui/gui_window.h"

bool CDXAdvancedScope::CreateScope(CDXWindow* parent, int32_t x, int32_t* y, int32_t w, int32_t h, GuiColour colour,
                                   bool loadSkin, const char16_t* title, bool openByDefault) {
    const int32_t depthBefore = parent ? parent->Scopes().advanced.depth : 0;
    CDXScope::CreateScope(parent, x, y, w, h, colour, loadSkin, title, openByDefault);
    if (parent && parent->Scopes().advanced.depth > depthBefore) parent->Scopes().closedAdvanced.push_back(this);
    return true;
}

void CDXAdvancedScope::EndAdvancedScope(CDXAdvancedScope* scope, int32_t* y) {
    if (!scope || !y) return;
    CDXWindow* window = scope->GetParent();
    const int32_t depthBefore = window ? window->Scopes().advanced.depth : 0;
    scope->EndSection(y);
    // Depth 1 falling to 0 pops one entry; an unchanged depth pops none.
    if (window && window->Scopes().advanced.depth < depthBefore && !window->Scopes().closedAdvanced.empty()) {
        window->Scopes().closedAdvanced.pop_back();
    }
}

ScopeKindLayout& CDXAdvancedScope::Layout(CDXWindow& window) const { return window.Scopes().advanced; }

void CDXAdvancedScope::StoreState(CDXWindow& window, bool open) const {
    window.Scopes().advanced.openStates[GetSectionId()] = open;
}
