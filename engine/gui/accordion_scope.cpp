/*
 * Puts a header bar on the base scope and keeps its window's accordion states so that one section
 * at most is stored as open. CreateScope runs the base first and then adds the bar's picture;
 * EndAccordionScope hands y to the base's EndSection and returns the section's height.
 */
#include "engine/gui/accordion_scope.h"

#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_window.h"

namespace {

constexpr int32_t kHeaderBarSkin = 18;

}  // namespace

bool CDXAccordionScope::CreateScope(CDXWindow* parent, int32_t x, int32_t* y, int32_t w, int32_t h,
                                    GuiColour colour, bool loadSkin, const char16_t* title, bool openByDefault) {
    CDXScope::CreateScope(parent, x, y, w, h, colour, loadSkin, title, openByDefault);
    SetPicture(kHeaderBar, MakeSkinPicture(kHeaderBarSkin));
    return true;
}

int32_t CDXAccordionScope::EndAccordionScope(CDXAccordionScope* scope, int32_t* y) {
    if (!scope || !y) return 0;
    scope->EndSection(y);
    return scope->GetHeight();
}

ScopeKindLayout& CDXAccordionScope::Layout(CDXWindow& window) const { return window.Scopes().accordion; }

void CDXAccordionScope::StoreState(CDXWindow& window, bool open) const {
    // The section's own id is among those cleared, so its state must be written last. Storing
    // false leaves all closed; a new id gets its entry here.
    for (auto& [id, state] : window.Scopes().accordion.openStates) state = false;
    window.Scopes().accordion.openStates[GetSectionId()] = open;
}

void CDXAccordionScope::DrawHeaderBar(const GuiColour& colour) {
    const float width = GetParent() ? static_cast<float>(GetParent()->GetClientWidth()) : static_cast<float>(GetWidth());
    // The whole header high, so that its arrow and title lie inside it.
    FillPicture(GetPicture(kHeaderBar), 0.0f, 0.0f, width, static_cast<float>(GetHeight()), 0.5f, colour);
}
