#pragma once
// A collapsible section that opens and closes by itself. Controls made while it is closed
// belong to it and stay hidden while it is closed.
#include "engine/gui/gui_scope.h"

class CDXAdvancedScope : public CDXScope {
public:
    CDXAdvancedScope() : CDXScope(ControlKind::AdvancedScope) {}

    // A closed section also owns the controls made until its end.
    bool CreateScope(CDXWindow* parent, int32_t x, int32_t* y, int32_t w, int32_t h, GuiColour colour,
                     bool loadSkin, const char16_t* title, bool openByDefault) override;
    // Nothing for a section that was refused (null); y moves on by the header's height.
    static void EndAdvancedScope(CDXAdvancedScope* scope, int32_t* y);

protected:
    ScopeKindLayout& Layout(CDXWindow& window) const override;
    void StoreState(CDXWindow& window, bool open) const override;
    float RenderDrop() const override { return 2.0f; }
};
