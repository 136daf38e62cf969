#include "basics/error_context.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "flow/editor_link/editor_link.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

// Which pane the property grid shows, by node kind 1 to 5 and by map-element kind 1 to 12;
// 0 leaves the pane mode as it was.
constexpr int32_t kNodePaneModes[] = {0, 3, 4, 8, 9, 6};
constexpr int32_t kElementPaneModes[] = {0, 5, 10, 0, 11, 24, 13, 15, 18, 19, 20, 17, 16};

template <size_t N>
int32_t PaneModeOf(const int32_t (&modes)[N], int32_t kind, int32_t current) {
    if (kind < 0 || kind >= static_cast<int32_t>(N) || modes[kind] == 0) return current;
    return modes[kind];
}

// The node's index in the level, -1 when it has none of that UID.
int32_t NodeIndexIn(const CLevelMap* level, int32_t uid) {
    if (!level) return -1;
    for (size_t i = 0; i < level->m_nodes.size(); ++i) {
        if (level->m_nodes[i].uid == uid) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

void CNewLevelEditor::SelectEntityForUID(int32_t uid) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::SelectEntityForUID");
    const int32_t node = NodeIndexIn(m_currentLevel, uid);
    if (node >= 0 && node != m_selectedNode) SelectNode(node);
    const int32_t element = GetSphereIndexFromUID(uid);
    if (element >= 0) SelectMapElement(element);
}

void CNewLevelEditor::SelectNode(int32_t index) {
    if (g_pEditorLink) g_pEditorLink->ClearPaneVariables();
    m_selectedNode = index;
    const LevelNode& node = m_currentLevel->m_nodes[static_cast<size_t>(index)];
    m_selectedNodeKind = node.kind;
    const auto editNode = [this, &node] {
        EditedModelInfo = node.modelInfo;
        EditedModel = node.model;
        EditedSprite = node.sprite;
        m_editedUID = node.uid;
    };
    editNode();
    m_paneMode = PaneModeOf(kNodePaneModes, node.kind, m_paneMode);
    m_placementMode = 1;
    if (g_pEditorLink) g_pEditorLink->FillPropertyGrid(*this);
    // The panes point the edited-asset fields elsewhere while they build.
    editNode();
}

void CNewLevelEditor::SelectMapElement(int32_t index) {
    if (g_pEditorLink) g_pEditorLink->ClearPaneVariables();
    m_selectedMapElement = index;
    m_selectedMapElementKind = m_elements[static_cast<size_t>(index)].kind;
    m_paneMode = PaneModeOf(kElementPaneModes, m_selectedMapElementKind, m_paneMode);
    if (g_pEditorLink) g_pEditorLink->FillSpherePropertyGrid(*this);
}
