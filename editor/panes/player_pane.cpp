// The player node's pane: its name, definition, team, input controller, weapons, shield,
// placement, active area, movement spline, parent and visibility; then the effects and
// entity-editor pages. A player has no AI page.
#include <algorithm>

#include "Halvorn/Hvn/ModelInfo/model_info.h"
#include "Halvorn/Hvn/ModelInfo/tag_point.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "app/core/error_context.h"
#include "editor/pane_builders.h"
#include "editor/pane_editor.h"
#include "editor/pane_rows.h"
#include "editor/sized_rows.h"
#include "flow/new_level_editor.h"
#include "game/definitions/game_definitions.h"
#include "game/entities/entity_action.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "game/systems/system.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

constexpr const char16_t* kHelpGroup = u"Player";
// The control block's first eight entries: both sticks' axes, each in its two directions.
constexpr int32_t kAxisActions = 8;
constexpr SpinRange kControllerRange{1.0f, 4.0f, 1.0f};

bool IsSplineAction(int32_t code) {
    return code >= ActionCode(EntityAction::MoveAlongSpline) && code <= ActionCode(EntityAction::StrafeBackAlongSpline);
}

// The node's definition moves its player along a spline; a definition that is not found stands
// in as the lookup gives it (its first one), and none at all moves nothing.
bool MovesAlongSpline(const LevelNode& node) {
    if (node.definition < 0 || !g_pGameDefinitions) return false;
    const Player* definition = g_pGameDefinitions->FindPlayer(node.definition);
    if (!definition) return false;
    const int32_t* block = definition->ControlBlock();
    return std::any_of(block, block + kAxisActions, IsSplineAction);
}

void DefinitionRow(PaneRows& rows, const LevelNode& node, PlayerPaneVariables& shown) {
    rows.Label(u"Player Definition");
    if (node.definition == 0) {
        shown.definition = ValueTextOf(rows, 100, u"None");
        return;
    }
    const Player* definition = g_pGameDefinitions ? g_pGameDefinitions->FindPlayer(node.definition) : nullptr;
    shown.definition = ValueTextOf(rows, 140, definition ? ShownName(definition->GetDefinitionName()).c_str() : u"Error");
    shown.goToDefinition = SmallPictureButton(rows, 280, 18, u"Go to Definition", kGoToPicture);
}

void TeamRow(PaneRows& rows, const LevelNode& node, PlayerPaneVariables& shown) {
    rows.Label(u"Team");
    shown.team = ListBoxOf(rows, 120, 18, 6);
    AddListItems(shown.team, {{u"Player Team", 0}, {u"Enemy Team 1", 1}, {u"Enemy Team 2", 2}, {u"Enemy Team 3", 3},
                              {u"Enemy Team 4", 4}, {u"Neutral", 5}});
    SelectListPosition(shown.team, node.team);
}

// The tag point's name of the node's model; null when the node names none it has.
const char16_t* TagName(const LevelNode& node, int32_t tag) {
    const CTagPoint* point = node.modelInfo ? node.modelInfo->GetTagPoint(tag) : nullptr;
    return point ? point->m_name : nullptr;
}

// The shield rows; the separator after them stands further down when only the first was added.
int32_t ShieldRows(PaneRows& rows, const LevelNode& node, PlayerPaneVariables& shown) {
    LabelAt(rows, PaneRows::kLabelX, 120, u"Shield Definition", kHelpGroup);
    if (node.shieldDefinition == -1) {
        shown.shield = ValueTextOf(rows, 180, u"None");
        return 50;
    }
    const Shield* shield = g_pGameDefinitions ? g_pGameDefinitions->FindShield(node.shieldDefinition) : nullptr;
    shown.shield = ValueTextOf(rows, 180, shield ? ShownName(shield->GetName()).c_str() : u"Error");
    shown.deleteShield = rows.PictureButton(280, u"Delete", kDeletePicture);
    shown.goToShield = SmallPictureButton(rows, 300, 18, u"Go to Definition", kGoToPicture);
    if (!shield) return 50;
    if (shield->GetModelTemplate() > 0) {
        rows.Step(20);
        rows.Label(u"Attach To Tag");
        const char16_t* tag = node.shieldTag == -1 ? nullptr : TagName(node, node.shieldTag);
        shown.shieldTag = rows.ValueText(tag ? ShownName(tag).c_str() : u"No Tag Selected");
        if (tag) shown.deleteShieldTag = rows.PictureButton(280, u"Delete", kDeletePicture);
    }
    rows.Step(20);
    rows.Label(u"Enabled");
    shown.shieldEnabled = rows.CheckBox(u"Enabled", node.shieldEnabled != 0);
    return 30;
}

// The name of the system of the map element the spline UID names.
std::u16string SplineName(CNewLevelEditor& levels, int32_t uid) {
    if (uid == -1) return u"None";
    const SPHEREELEMENT* element = levels.GetSphere(levels.GetSphereIndexFromUID(uid));
    return element && element->system ? ShownName(element->system->GetName()) : u"Error";
}

void MovementSplineRow(PaneRows& rows, CNewLevelEditor& levels, const LevelNode& node, PlayerPaneVariables& shown) {
    rows.Label(u"Movement Spline");
    const std::u16string name = SplineName(levels, node.movementSpline);
    shown.movementSpline = ValueTextOf(rows, node.movementSpline == -1 ? 120 : 140, name.c_str());
    rows.Step(35);
}

void RemovePropertyTabs(const PaneEditor& editor) {
    for (int tab = kSpriteOrModelTab; tab <= kLastPropertyTab; ++tab) CDXWindow::RemoveTab(editor.windows.PropertyTabs, tab);
}

// The rows of a window on a tab strip start below the strip; an instance's below half of it.
int32_t TabStripOffset(const CDXWindow* window, bool clone, bool instance) {
    if (!window || !window->GetTabStrip() || clone) return 0;
    return instance ? PaneRows::kTabStripHeight / 2 + 5 : PaneRows::kTabStripHeight;
}

}  // namespace

void FillPlayerPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    ZOVK_TRACE("CNewLevelEditor::FillPlayerPane", "Begin");
    if (levels.GetSelectedNode() == -1) return;
    LevelNode* node = levels.GetSelectedMapElement();
    if (!node) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillPlayerPane", "FillPlayerPane");
    CDXWindow* window = editor.windows.NodePaneWindow;
    const bool clone = levels.IsSelectedNodeAClone();
    const bool instance = levels.IsSelectedNodeALibraryItemInstance();
    PaneWindowRebuild rebuild(window);
    PlayerPaneVariables& shown = editor.variables.player;
    shown.Forget();

    PaneRows rows(window, kHelpGroup, TabStripOffset(window, clone, instance));
    rows.Label(u"Name");
    shown.name = TextBoxOf(rows, 120, std::u16string(node->name, std::find(node->name, std::end(node->name), u'\0')).c_str());
    // SEAM: the library-instance row
    rows.Step(30);
    DefinitionRow(rows, *node, shown);
    rows.Step(30);
    TeamRow(rows, *node, shown);
    rows.Step(30);
    rows.Label(u"Input Controller");
    shown.inputController = rows.SpinBox(static_cast<float>(node->inputController), kSpinWhole, kControllerRange);
    rows.Step(35);
    SeparatorAt(rows, 30, 240);
    // SEAM: the weapon-slot rows
    rows.Step(20);
    SeparatorAt(rows, 30, 250);
    rows.Step(20);
    rows.Step(ShieldRows(rows, *node, shown));
    SeparatorAt(rows, 30, 250);
    // SEAM: the transform rows
    // SEAM: the active-area rows
    if (MovesAlongSpline(*node)) MovementSplineRow(rows, levels, *node, shown);
    SeparatorAt(rows, 30, 240);
    // SEAM: the parent and visibility rows, the effects pane, the entity-editor tail
    if (clone) RemovePropertyTabs(editor);
    ZOVK_END_TRY();
}
