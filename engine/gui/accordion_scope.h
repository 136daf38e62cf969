#pragma once
// A collapsible section of which one at a time is open in its window; its id is its title's
// hash, so sections of one title share their state. Its header bar spans the window.
#include "engine/gui/gui_scope.h"

class CDXAccordionScope : public CDXScope {
public:
    CDXAccordionScope() : CDXScope(ControlKind::AccordionScope) {}

    // The header bar after the arrows.
    bool CreateScope(CDXWindow* parent, int32_t x, int32_t* y, int32_t w, int32_t h, GuiColour colour,
                     bool loadSkin, const char16_t* title, bool openByDefault) override;
    // Nothing for a section that was refused (null); y moves on by the header's height, which
    // is returned (0 for null).
    static int32_t EndAccordionScope(CDXAccordionScope* scope, int32_t* y);

protected:
    ScopeKindLayout& Layout(CDXWindow& window) const override;
    // Opening one closes every other.
    void StoreState(CDXWindow& window, bool open) const override;
    void DrawHeaderBar(const GuiColour& colour) override;
};
