/*
 * The window is set first, because the rebuild is constructed from it.
 */
#include "editor/kit/element_pane_opening.h"

#include "editor/kit/pane_editor.h"

ElementPaneOpening::ElementPaneOpening(PaneEditor& editor)
    : window(editor.windows.ElementPaneWindow), m_rebuild(window) {
}
