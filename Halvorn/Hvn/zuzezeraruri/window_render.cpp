// Drawing a window's controls, the active one last.
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/sprite_frame.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_control.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "app/core/error_context.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

void CDXWindow::Render(bool, bool, bool) {
    ZOVK_TRY("CDXWindow::Render");
    if (!m_visible || CurrentSpriteLayer != 1 || CurrentSpriteSpace != kSpriteSpaceScreen) return;
    // SEAM: the framed window draws its frame (nine pieces, background picture or outline),
    // close box, title and button bar, then its client picture; until then the controls are
    // drawn straight into the pass, unclipped.
    RenderControls();
    ZOVK_END_TRY();
}

void CDXWindow::RenderControls() {
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CDXControl* control = m_controls[i];
        if (!control || control == m_activeControl || control->IsHiddenByScope()) continue;
        control->Render(false);
        control->RenderCaption(false);
    }
    if (m_activeControl && !m_activeControl->IsHiddenByScope()) {
        m_activeControl->Render(false);
        m_activeControl->RenderCaption(false);
    }
}
