// The NPC generator node's pane: the generator's name and the node's NPC, team and weapons, the
// generator's spawn limits, one spawn point at a time, and the node's visibility; then the AI,
// effects and entity-editor pages.
#include <string>

#include "basics/logging.h"
#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_opening.h"
#include "editor/kit/node_pane_rows.h"
#include "editor/kit/node_pane_runs.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/panes/ai_logic_rows.h"
#include "editor/panes/npc_generator_pane.h"
#include "editor/panes/npc_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/kit/row_table.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "flow/level/new_level_editor.h"
#include "game/definitions/game_definitions.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/systems/npc_generator.h"

namespace {

constexpr const char16_t* kHelpGroup = u"NPC Generator";
// Bounds both the definition's name and the generator's own name before they reach a control.
constexpr int32_t kDefinitionNameUnits = 63;
constexpr SpinRange kCountRange{0.0f, 999.0f, 1.0f};
constexpr GuiColour kSpawnBoxColour{0.8f, 0.8f, 0.8f, 1.0f};
// The placement mode in which StopPlacingRun adds its button; in any other mode the row is left
// out.
constexpr int32_t kPlacingNode = 2;
constexpr int32_t kAIRowsTop = 45;
// A generator's slots label everything but their last row, and show "Fire From Tag" for a clone.
constexpr WeaponSlotStyle kGeneratorWeaponSlots{kHelpGroup, kHelpGroup, kHelpGroup, u"Target Entity", kHelpGroup,
                                                kHelpGroup, u"Enabled",  nullptr,    5,                true};

// One point gathered into a plain value, so that the spawn point tables can read it without
// knowing the generator or the point's number. The zeros are what the boxes show when there is no
// such point.
struct ShownSpawnPoint {
    CVector3 position{0, 0, 0};
    CVector3 rotation{0, 0, 0};
};

// The point the pane shows; (0, 0, 0) for a number past the generator's points.
ShownSpawnPoint SpawnPointShown(const NPCGenerator& generator, int32_t number) {
    // With three points, numbers 0 to 2 are read and 3 gives the zero point, as any number does
    // when there are none. A negative number is not caught here; BuildGeneratorPane raises it to 0
    // before the rows are built.
    if (number >= generator.GetSpawnPointCount()) return {};
    // The rotation is kept by the generator as the second spawn point of the same number.
    return {generator.GetSpawnPoint(number), generator.GetSecondSpawnPoint(number)};
}

// Gives "Error" both when no definitions are loaded and when the number is not found, so the row
// has a text in either case. An entity that is found but is not an NPC falls back to its general
// name.
std::u16string NPCDefinitionName(int32_t definition) {
    const CEntity* npc = g_pGameDefinitions ? g_pGameDefinitions->FindNPC(definition) : nullptr;
    if (!npc) return u"Error";
    const auto* named = dynamic_cast<const NPC*>(npc);
    return BoundedName(named ? named->GetDefinitionName() : npc->GetName(), kDefinitionNameUnits);
}

void DefinitionRow(PaneRows& rows, const LevelNode& node, NPCGeneratorPaneVariables& shown) {
    rows.Label(u"NPC Definition");
    // Definition 0 means that none is set. The button to jump to it is then not made, and
    // goToDefinition stays null from the Forget at the start of the build, so code that uses it
    // must allow for null.
    if (node.definition == 0) {
        shown.definition = ValueAt(rows, 160, u"None");
    } else {
        shown.definition = ValueAt(rows, 160, NPCDefinitionName(node.definition).c_str());
        shown.goToDefinition = SmallPictureButton(rows, 280, u"Go to Definition", kGoToPicture);
    }
}

using LimitRow = TableRow<NPCGeneratorPaneVariables, NPCGenerator>;

// The Coordinates row selects from these by GetCoordType, so the numbers must stay in step with
// the types the generator holds.
constexpr ListItem kCoordinates[] = {{u"Fixed Position", 0}, {u"Player Relative", 1}, {u"Camera Relative", 2}};

// The generator's spawn limits and its coordinates.
constexpr LimitRow kLimitRows[] = {
    {.caption = u"Min Spawn Time", .kind = RowKind::kSpin, .range = kUnsignedRange, .format = kSpinDecimal,
     .number = [](const NPCGenerator& g) { return static_cast<float>(g.GetLimits().minSpawnTime); },
     .spin = &NPCGeneratorPaneVariables::minSpawnTime},
    {.caption = u"Max Spawn Time", .kind = RowKind::kSpin, .step = PaneRows::kRowStep, .range = kUnsignedRange,
     .format = kSpinDecimal,
     .number = [](const NPCGenerator& g) { return static_cast<float>(g.GetLimits().maxSpawnTime); },
     .spin = &NPCGeneratorPaneVariables::maxSpawnTime},
    {.caption = u"Min Generated", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep, .range = kCountRange,
     .format = kSpinWhole, .number = [](const NPCGenerator& g) { return static_cast<float>(g.GetLimits().minAtOnce); },
     .spin = &NPCGeneratorPaneVariables::minGenerated},
    {.caption = u"Max Generated", .kind = RowKind::kSpin, .step = PaneRows::kRowStep, .range = kCountRange,
     .format = kSpinWhole, .number = [](const NPCGenerator& g) { return static_cast<float>(g.GetLimits().maxAtOnce); },
     .spin = &NPCGeneratorPaneVariables::maxGenerated},
    {.caption = u"Max Active", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep, .labelWidth = 120,
     .range = kCountRange, .format = kSpinWhole,
     .number = [](const NPCGenerator& g) { return static_cast<float>(g.GetLimits().maxActive); },
     .spin = &NPCGeneratorPaneVariables::maxActive},
    {.caption = u"Max Can Generate", .kind = RowKind::kSpin, .step = PaneRows::kRowStep, .labelWidth = 120,
     .range = kCountRange, .format = kSpinWhole,
     .number = [](const NPCGenerator& g) { return static_cast<float>(g.GetLimits().maxCanGenerate); },
     .spin = &NPCGeneratorPaneVariables::maxCanGenerate},
    {.caption = u"Coordinates", .kind = RowKind::kList, .step = 40, .width = 120, .items = kCoordinates,
     .selected = [](const NPCGenerator& g) { return g.GetCoordType(); }, .list = &NPCGeneratorPaneVariables::coordinates},
};

// The visibility rows, 20 apart and without the shared rows' spacing.
constexpr TableRow<NPCGeneratorPaneVariables, LevelNode> kVisibilityRows[] = {
    {.caption = u"Hidden", .kind = RowKind::kCheck, .step = 60,
     .checked = [](const LevelNode& node) { return node.hidden != 0; }, .check = &NPCGeneratorPaneVariables::hidden},
    {.caption = u"Enabled", .kind = RowKind::kCheck, .step = 20,
     .checked = [](const LevelNode& node) { return node.enabled != 0; }, .check = &NPCGeneratorPaneVariables::enabled},
};

CDXStaticText* WideLabel(PaneRows& rows, const char16_t* text) {
    return LabelAt(rows, PaneRows::kLabelX, 120, text, kHelpGroup);
}

using SpawnRow = TableRow<NPCGeneratorPaneVariables, ShownSpawnPoint>;

// Under "Spawn Point Number", whose range the point count sets; the box holds them all.
constexpr SpawnRow kSpawnPointRows[] = {
    {.caption = u"Position", .kind = RowKind::kVector, .step = 30, .labelX = 30, .format = kSpinSignedDecimal,
     .vector = [](const ShownSpawnPoint& point) { return point.position; },
     .spinArray = &NPCGeneratorPaneVariables::spawnPosition},
    {.caption = u"Rotation", .kind = RowKind::kVector, .step = 40, .labelX = 30, .format = kSpinSignedAngle,
     .axes = kYawPitchRoll, .vector = [](const ShownSpawnPoint& point) { return point.rotation; },
     .spinArray = &NPCGeneratorPaneVariables::spawnRotation},
    {.caption = u"Delete", .kind = RowKind::kButton, .step = 40, .x = 30, .width = 80,
     .button = &NPCGeneratorPaneVariables::deletePoint},
    {.caption = u"Delete All", .kind = RowKind::kButton, .x = 140, .width = 80,
     .button = &NPCGeneratorPaneVariables::deleteAllPoints},
};

// Kept apart from kSpawnPointRows because SpawnPointRows puts the shared insert buttons between
// the two tables.
constexpr SpawnRow kAddPointRows[] = {
    {.caption = u"Add To Start", .kind = RowKind::kButton, .step = 40, .x = 30, .width = 80,
     .button = &NPCGeneratorPaneVariables::addToStart},
    {.caption = u"Add To End", .kind = RowKind::kButton, .x = 140, .width = 80,
     .button = &NPCGeneratorPaneVariables::addToEnd},
};

// From 10 below the cursor, as the run's step puts it.
void SpawnPointRows(PaneRows& rows, const NPCGenerator& generator, int32_t number, NPCGeneratorPaneVariables& shown) {
    // Taken before any row moves the cursor. It undoes the run's step of 10, so the box's top edge
    // lies that far above the first label.
    const int32_t boxTop = rows.Y() - 10;
    WideLabel(rows, u"Spawn Point Number");
    // No points at all give a range from 0 to -1, which the spin box holds at 0.
    const float last = static_cast<float>(generator.GetSpawnPointCount() - 1);
    // The box counts from 0, so five points give a range of 0 to 4.
    shown.spawnPointNumber = rows.SpinBox(static_cast<float>(number), kSpinWhole, {0.0f, last, 1.0f});
    const ShownSpawnPoint point = SpawnPointShown(generator, number);
    // The three tables share one cursor, so their order here is their order on screen. Each is
    // given the same point, though the button rows read nothing from it.
    AddTableRows(rows, kSpawnPointRows, shown, point);
    AddTableRows(rows, kInsertPointRows<NPCGeneratorPaneVariables, ShownSpawnPoint, 30, 30>, shown, point);
    AddTableRows(rows, kAddPointRows, shown, point);
    // The frame's size is fixed at 305 by 316 and is not worked out from the rows, so a change to
    // the steps in the tables above needs a matching change here. Without a window or a manager,
    // spawnPointBox stays null.
    if (rows.Window() && g_pDXGUIManager) {
        shown.spawnPointBox =
            g_pDXGUIManager->AddGroupBox(rows.Window(), rows.X0() + 3, boxTop, 305, 316, kSpawnBoxColour);
    }
}

// The steps of the node's current AI state, from 45 below the node window's top border; a
// generator has no sections of states.
void BuildAIRows(PaneEditor& editor, CNewLevelEditor& levels, const LevelNode& node) {
    CDXWindow* page = editor.windows.AIPage;
    PaneWindowRebuild rebuild(page);
    const CDXWindow* nodeWindow = editor.windows.NodePaneWindow;
    // A cursor of its own, because these rows go to the AI page and must not move the node pane's
    // cursor. If there is no node window the border counts as 0, and the rows start at 45.
    int32_t y = (nodeWindow ? nodeWindow->GetTopBorderHeight() : 0) + kAIRowsTop;
    // The state's number comes from the NPC pane's record, which the two panes share.
    // BuildGeneratorPane copies the steps of that same state afterwards, so both must use the same
    // index.
    AddAILogic(editor, levels, node.states.states[NPCPaneRecord().CurrentAIState].steps, &y, page, 0);
}

// The pane is built for a node whose generator is one.
const NPCGenerator& GeneratorOf(const NodeRows& at) { return *static_cast<const NPCGenerator*>(at.opened.node.generator); }

// Outside placement mode this returns without moving the cursor, so the name row takes its place
// and no gap is left.
void StopPlacingRun(NodeRows& at, NPCGeneratorPaneVariables& shown) {
    if (at.levels.GetPlacementMode() != kPlacingNode) return;
    shown.stopPlacing = at.rows.Button(120, 80, 18, u"Stop Placing");
    at.rows.Step(40);
}

// The bounded name is a temporary string; it lives until the call to NarrowTextBox returns, which
// is long enough for the pointer passed to it.
void NameRun(NodeRows& at, NPCGeneratorPaneVariables& shown) {
    at.rows.Label(u"Name");
    shown.name = NarrowTextBox(at.rows, BoundedName(GeneratorOf(at).GetName(), kDefinitionNameUnits).c_str());
}

void DefinitionRun(NodeRows& at, NPCGeneratorPaneVariables& shown) { DefinitionRow(at.rows, at.opened.node, shown); }

// Takes the run table's common signature but leaves the record unnamed, as the AI page stores
// nothing in the generator's own controls.
void AIPageRun(NodeRows& at, NPCGeneratorPaneVariables&) { BuildAIRows(at.editor, at.levels, at.opened.node); }

void LimitsRun(NodeRows& at, NPCGeneratorPaneVariables& shown) { AddTableRows(at.rows, kLimitRows, shown, GeneratorOf(at)); }

// Hands over the rows' own cursor rather than a copy, so that the area's rows and those after them
// continue in one column.
void ActiveAreaRun(NodeRows& at, NPCGeneratorPaneVariables&) {
    AddActiveArea(at.editor, at.levels, at.opened.node.activeArea, at.rows.Cursor(), at.rows.Window(), true);
}

// The point's number is kept in the editor and not in the pane's record, so a rebuild shows the
// same point again although Forget has cleared the controls.
void SpawnPointRun(NodeRows& at, NPCGeneratorPaneVariables& shown) {
    SpawnPointRows(at.rows, GeneratorOf(at), at.editor.CurrentSpawnPoint, shown);
}

void EffectsRun(NodeRows& at, NPCGeneratorPaneVariables&) {
    BuildNodeEffectsPane(at.editor, at.levels, at.opened.node, at.opened.skipEntityTail);
}

// These rows read the level node, unlike the limit rows, which read the generator.
void VisibilityRun(NodeRows& at, NPCGeneratorPaneVariables& shown) {
    AddTableRows(at.rows, kVisibilityRows, shown, at.opened.node);
}

constexpr NodeRunsStyle kGeneratorRunsStyle{kHelpGroup, kHelpGroup, kHelpGroup, &kGeneratorWeaponSlots,
                                            NodeHeader::kNone};

// The pane from top to bottom. Runs that write to the node window share one cursor, and an entry's
// step is taken before its add, so moving an entry shifts whatever follows it. Entries with a
// separatorWidth and no add only draw a line. AIPageRun needs no step, since it fills another
// window.
constexpr NodeRun<NPCGeneratorPaneVariables> kGeneratorRuns[] = {
    {.add = StopPlacingRun},
    {.add = NameRun},
    {.add = node_runs::Library},
    {.step = PaneRows::kGroupStep, .add = DefinitionRun},
    // A list of four rows reset to six, as the shared row's is reset.
    {.step = PaneRows::kGroupStep, .add = node_runs::Team},
    {.step = 35, .separatorWidth = 240},
    {.step = 20, .add = node_runs::Weapons},
    {.step = 20, .separatorWidth = 250},
    {.add = AIPageRun},
    {.step = 20, .add = LimitsRun},
    {.step = 40, .add = ActiveAreaRun},
    {.step = 10, .add = SpawnPointRun},
    {.add = EffectsRun},
    {.add = VisibilityRun},
};

// The starting offset depends on whether the node is a clone or an instance. The run table then
// does the rest, writing each control it makes into the generator's record.
void BuildGeneratorRows(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened) {
    CDXWindow* window = editor.windows.NodePaneWindow;
    NodeRows at{editor, levels, opened, kGeneratorRunsStyle,
                PaneRows(window, kHelpGroup, NodePaneTopOffset(window, opened.clone, opened.instance))};
    AddNodeRuns<NPCGeneratorPaneVariables>(at, kGeneratorRuns, NPCGeneratorPaneRecord());
}

// The order matters: old pointers are cleared, the generator's type is checked, the point number
// is made valid, and only then are rows built from them. The other entity pages and the copy of
// the AI steps follow.
void BuildGeneratorPane(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened) {
    // Done before the check below, so that even a build that stops there leaves no pointers from
    // the pane before it.
    NPCGeneratorPaneRecord().Forget();
    LevelNode& node = opened.node;
    // GeneratorOf casts without a check and relies on this one. A null generator and one of
    // another kind both end here, with a message and no rows.
    const auto* generator = dynamic_cast<const NPCGenerator*>(node.generator);
    if (!generator) {
        LogSystemMessage("Error: %s\n", "FillNPCGeneratorPane: NPCGeneration is NULL.\n");
        return;
    }
    // Only the lower bound is held: -1 becomes 0, while a number past the last point is kept and
    // shown as the zero point.
    if (editor.CurrentSpawnPoint < 0) editor.CurrentSpawnPoint = 0;
    BuildGeneratorRows(editor, levels, opened);
    // The other entity pages are left out for a clone as well as when the caller asks for it; the
    // pane's own rows, AI page and effects are built in both cases.
    if (!opened.skipEntityTail && !opened.clone) {
        RunEntityEditorTail(editor, levels, node,
                            {EntityPage::Collision, EntityPage::Model, EntityPage::Sprite, EntityPage::Material,
                             EntityPage::Physics, EntityPage::Tag});
    }
    // The copy goes into the NPC pane's record, under the state number held there. The Forget at
    // the top clears the generator's record alone, so that number is not reset by this build.
    NPCPaneVariables& ai = NPCPaneRecord();
    for (int32_t i = 0; i < kStateStepCount; ++i) ai.CurrentAILogic[i] = node.states.states[ai.CurrentAIState].steps[i];
}

// Passes BuildGeneratorPane as the step that builds the rows, which lets OpenNodePane handle the
// opening of this pane in the same way as the NPC pane's.
constexpr NodePaneKind kGeneratorPane{.traceLabel = "FillNPCGeneratorPane",
                                      .cloneTabsFirst = false,
                                      .cloneTabsAfter = true,
                                      .instanceTabsFirst = false,
                                      .buildRows = BuildGeneratorPane};

}  // namespace

void FillNPCGeneratorPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    OpenNodePane(editor, levels, kGeneratorPane, skipEntityTail);
}
