// The player node's pane: its name, definition, team, input controller, weapons, shield,
// placement, active area, movement spline, parent and visibility; then the effects and
// entity-editor pages. A player has no AI page.
#include <algorithm>
#include <string>

#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_opening.h"
#include "editor/kit/node_pane_rows.h"
#include "editor/kit/node_pane_runs.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/panes/ai_logic_rows.h"
#include "editor/panes/player_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/row_table.h"
#include "engine/gui/gui_window.h"
#include "engine/model_info/model_info.h"
#include "flow/level/new_level_editor.h"
#include "game/definitions/game_definitions.h"
#include "game/entities/entity_action.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "game/systems/system.h"

namespace {

constexpr const char16_t* kHelpGroup = u"Player";
// The control block's first eight entries: both sticks' axes, each in its two directions.
constexpr int32_t kAxisActions = 8;
constexpr SpinRange kControllerRange{1.0f, 4.0f, 1.0f};
constexpr int32_t kNamesShown = 63;
// With no shield rows after its name the separator stands further down.
constexpr int32_t kAfterShieldName = 50;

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
        shown.definition = ValueAt(rows, 100, u"None");
        return;
    }
    const Player* definition = g_pGameDefinitions ? g_pGameDefinitions->FindPlayer(node.definition) : nullptr;
    const std::u16string name = definition ? BoundedName(definition->GetDefinitionName(), kNamesShown) : u"Error";
    shown.definition = ValueAt(rows, 140, name.c_str());
    shown.goToDefinition = SmallPictureButton(rows, 280, u"Go to Definition", kGoToPicture);
}

// Under a found shield's name or its tag.
constexpr TableRow<PlayerPaneVariables, LevelNode> kShieldEnabledRows[] = {
    {.caption = u"Enabled", .kind = RowKind::kCheck, .step = 20,
     .checked = [](const LevelNode& node) { return node.shieldEnabled != 0; },
     .check = &PlayerPaneVariables::shieldEnabled},
};

// The shield rows; what the separator after them steps from their last row.
int32_t ShieldRows(PaneRows& rows, const LevelNode& node, PlayerPaneVariables& shown) {
    LabelAt(rows, PaneRows::kLabelX, 120, u"Shield Definition", kHelpGroup);
    if (node.shieldDefinition == -1) {
        shown.shield = ValueAt(rows, 180, u"None");
        return kAfterShieldName;
    }
    const Shield* shield = g_pGameDefinitions ? g_pGameDefinitions->FindShield(node.shieldDefinition) : nullptr;
    const std::u16string name = shield ? BoundedName(shield->GetName(), kNamesShown) : u"Error";
    shown.shield = ValueAt(rows, 180, name.c_str());
    shown.deleteShield = rows.PictureButton(280, u"Delete", kDeletePicture);
    shown.goToShield = SmallPictureButton(rows, 300, u"Go to Definition", kGoToPicture);
    if (!shield) return kAfterShieldName;
    if (shield->GetModelTemplate() > 0) {
        rows.Step(20);
        rows.Label(u"Attach To Tag");
        const NamedValue tag = TagValue(rows, node.modelInfo, node.shieldTag);
        shown.shieldTag = tag.text;
        shown.deleteShieldTag = tag.deleteButton;
    }
    AddTableRows(rows, kShieldEnabledRows, shown, node);
    return PaneRows::kGroupStep;
}

// The name of the system of the map element the spline UID names.
std::u16string SplineName(CNewLevelEditor& levels, int32_t uid) {
    if (uid == -1) return u"None";
    const SPHEREELEMENT* element = levels.GetSphere(levels.GetSphereIndexFromUID(uid));
    return element && element->system ? BoundedName(element->system->GetName(), kNamesShown) : u"Error";
}

void MovementSplineRow(PaneRows& rows, CNewLevelEditor& levels, const LevelNode& node, PlayerPaneVariables& shown) {
    rows.Label(u"Movement Spline");
    const std::u16string name = SplineName(levels, node.movementSpline);
    shown.movementSpline = ValueAt(rows, node.movementSpline == -1 ? 120 : 140, name.c_str());
    rows.Step(35);
}

// The collision sphere the entity editor shows is the model's scaled by the node's x scale.
void SetEditedSphereRadius(CShaderEditor& entity, const LevelNode& node) {
    if (entity.EditedModelInfo) entity.EditedSphereRadius = node.scale.x * entity.EditedModelInfo->m_sphereRadius;
}

void DefinitionRun(NodeRows& at, PlayerPaneVariables& shown) { DefinitionRow(at.rows, at.opened.node, shown); }

constexpr TableRow<PlayerPaneVariables, LevelNode> kInputControllerRows[] = {
    {.caption = u"Input Controller", .kind = RowKind::kSpin, .range = kControllerRange, .format = kSpinWhole,
     .number = [](const LevelNode& node) { return static_cast<float>(node.inputController); },
     .spin = &PlayerPaneVariables::inputController},
};

void InputControllerRun(NodeRows& at, PlayerPaneVariables& shown) {
    AddTableRows(at.rows, kInputControllerRows, shown, at.opened.node);
}

// The separator after the shield rows stands as far below their last row as they ask.
void ShieldRun(NodeRows& at, PlayerPaneVariables& shown) { at.rows.Step(ShieldRows(at.rows, at.opened.node, shown)); }

void ActiveAreaAndSplineRun(NodeRows& at, PlayerPaneVariables& shown) {
    AddActiveArea(at.editor, at.levels, at.opened.node.activeArea, at.rows.Cursor(), at.rows.Window(), false);
    if (MovesAlongSpline(at.opened.node)) MovementSplineRow(at.rows, at.levels, at.opened.node, shown);
}

void EffectsRun(NodeRows& at, PlayerPaneVariables&) {
    BuildNodeEffectsPane(at.editor, at.levels, at.opened.node, at.opened.skipEntityTail);
}

constexpr NodeRunsStyle kPlayerRunsStyle{kHelpGroup, nullptr, kHelpGroup, &kPlayerWeaponSlots, NodeHeader::kNone};

constexpr NodeRun<PlayerPaneVariables> kPlayerRuns[] = {
    {.add = node_runs::Head},
    {.step = PaneRows::kGroupStep, .add = DefinitionRun},
    {.step = PaneRows::kGroupStep, .add = node_runs::Team},
    {.step = PaneRows::kGroupStep, .add = InputControllerRun},
    {.step = 35, .separatorWidth = 240},
    {.step = 20, .add = node_runs::Weapons},
    {.step = 20, .separatorWidth = 250},
    {.step = 20, .add = ShieldRun},
    {.separatorWidth = 250},
    {.step = 20, .add = node_runs::Transform},
    {.step = PaneRows::kGroupStep, .add = ActiveAreaAndSplineRun},
    {.separatorWidth = 240},
    {.step = 20, .add = node_runs::Parent},
    {.step = PaneRows::kGroupStep, .add = node_runs::Visibility},
    {.add = EffectsRun},
};

void BuildPlayerRows(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened) {
    CDXWindow* window = editor.windows.NodePaneWindow;
    PlayerPaneVariables& shown = PlayerPaneRecord();
    shown.Forget();
    NodeRows at{editor, levels, opened, kPlayerRunsStyle,
                PaneRows(window, kHelpGroup, NodePaneTopOffset(window, opened.clone, opened.instance))};
    AddNodeRuns<PlayerPaneVariables>(at, kPlayerRuns, shown);
    if (!opened.skipEntityTail && !opened.clone) {
        RunEntityEditorTail(editor, levels, opened.node,
                            {EntityPage::Model, EntityPage::Sprite, EntityPage::Material, EntityPage::Collision,
                             EntityPage::Physics, EntityPage::Tag},
                            SetEditedSphereRadius);
    }
}

constexpr NodePaneKind kPlayerPane{.traceLabel = "FillPlayerPane",
                                   .cloneTabsFirst = false,
                                   .cloneTabsAfter = true,
                                   .instanceTabsFirst = false,
                                   .buildRows = BuildPlayerRows};

}  // namespace

void FillPlayerPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    OpenNodePane(editor, levels, kPlayerPane, skipEntityTail);
}
