// The NPC generator node's pane: the generator's name and the node's NPC, team and weapons, the
// generator's spawn limits, one spawn point at a time, and the node's visibility; then the AI,
// effects and entity-editor pages.
#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "app/core/error_context.h"
#include "app/core/logging.h"
#include "editor/pane_builders.h"
#include "editor/pane_editor.h"
#include "editor/pane_rows.h"
#include "editor/sized_rows.h"
#include "flow/new_level_editor.h"
#include "game/definitions/game_definitions.h"
#include "game/game_globals.h"
#include "game/systems/npc_generator.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

constexpr const char16_t* kHelpGroup = u"NPC Generator";
constexpr SpinRange kCountRange{0.0f, 999.0f, 1.0f};
constexpr GuiColour kSpawnBoxColour{0.8f, 0.8f, 0.8f, 1.0f};
constexpr int32_t kPlacingNode = 2;

struct ShownSpawnPoint {
    CVector3 position{0, 0, 0};
    CVector3 rotation{0, 0, 0};
};

// The point the pane shows; (0, 0, 0) for a number past the generator's points.
ShownSpawnPoint SpawnPointShown(const NPCGenerator& generator, int32_t number) {
    if (number >= generator.GetSpawnPointCount()) return {};
    return {generator.GetSpawnPoint(number), generator.GetSecondSpawnPoint(number)};
}

CDXStaticText* WideLabel(PaneRows& rows, const char16_t* text) {
    return LabelAt(rows, PaneRows::kLabelX, 120, text, kHelpGroup);
}

void GeneratorRows(PaneRows& rows, const NPCGenerator& generator, NPCGeneratorPaneVariables& shown) {
    const SpawnLimits& limits = generator.GetLimits();
    rows.Step(20);
    rows.Label(u"Min Spawn Time");
    shown.minSpawnTime = rows.SpinBox(static_cast<float>(limits.minSpawnTime), kSpinDecimal, kUnsignedRange);
    rows.Step();
    rows.Label(u"Max Spawn Time");
    shown.maxSpawnTime = rows.SpinBox(static_cast<float>(limits.maxSpawnTime), kSpinDecimal, kUnsignedRange);
    rows.Step(30);
    rows.Label(u"Min Generated");
    shown.minGenerated = rows.SpinBox(static_cast<float>(limits.minAtOnce), kSpinWhole, kCountRange);
    rows.Step();
    rows.Label(u"Max Generated");
    shown.maxGenerated = rows.SpinBox(static_cast<float>(limits.maxAtOnce), kSpinWhole, kCountRange);
    rows.Step(30);
    WideLabel(rows, u"Max Active");
    shown.maxActive = rows.SpinBox(static_cast<float>(limits.maxActive), kSpinWhole, kCountRange);
    rows.Step();
    WideLabel(rows, u"Max Can Generate");
    shown.maxCanGenerate = rows.SpinBox(static_cast<float>(limits.maxCanGenerate), kSpinWhole, kCountRange);
    rows.Step(40);
    rows.Label(u"Coordinates");
    shown.coordinates = rows.ListBox(120, 3);
    AddListItems(shown.coordinates, {{u"Fixed Position", 0}, {u"Player Relative", 1}, {u"Camera Relative", 2}});
    SelectListPosition(shown.coordinates, generator.GetCoordType());
}

// Three axis rows under a group label at x0 + 30, the first one step below the cursor.
void SpawnAxisRows(PaneRows& rows, const char16_t* label, const char16_t* const (&axes)[3], const CVector3& value,
                   int32_t code, int32_t firstStep, CDXSpinBox* (&spins)[3]) {
    const float components[] = {value.x, value.y, value.z};
    for (int axis = 0; axis < 3; ++axis) {
        rows.Step(axis == 0 ? firstStep : PaneRows::kRowStep);
        if (axis == 0) LabelAt(rows, 30, 100, label, kHelpGroup);
        rows.AxisLabel(axes[axis]);
        spins[axis] = rows.SpinBox(components[axis], code);
    }
}

void ButtonPair(PaneRows& rows, int32_t step, const char16_t* left, const char16_t* right, CDXButton*& leftButton,
                CDXButton*& rightButton) {
    rows.Step(step);
    leftButton = rows.Button(30, 80, 18, left);
    rightButton = rows.Button(140, 80, 18, right);
}

void SpawnPointRows(PaneRows& rows, const NPCGenerator& generator, int32_t number, NPCGeneratorPaneVariables& shown) {
    rows.Step(10);
    const int32_t boxTop = rows.Y() - 10;
    WideLabel(rows, u"Spawn Point Number");
    const float last = static_cast<float>(generator.GetSpawnPointCount() - 1);
    shown.spawnPointNumber = rows.SpinBox(static_cast<float>(number), kSpinWhole, {0.0f, last, 1.0f});
    const ShownSpawnPoint point = SpawnPointShown(generator, number);
    SpawnAxisRows(rows, u"Position", {u"X", u"Y", u"Z"}, point.position, kSpinSignedDecimal, 30,
                  shown.spawnPosition);
    SpawnAxisRows(rows, u"Rotation", {u"Yaw", u"Pitch", u"Roll"}, point.rotation, kSpinSignedAngle, 40,
                  shown.spawnRotation);
    ButtonPair(rows, 40, u"Delete", u"Delete All", shown.deletePoint, shown.deleteAllPoints);
    ButtonPair(rows, 30, u"Insert Before", u"Insert After", shown.insertBefore, shown.insertAfter);
    ButtonPair(rows, 40, u"Add To Start", u"Add To End", shown.addToStart, shown.addToEnd);
    shown.spawnPointBox = GroupBoxAt(rows, 3, boxTop, 305, 316, kSpawnBoxColour);
}

// The rows of a window on a tab strip start below the strip; an instance's below half of it.
int32_t TabStripOffset(const CDXWindow* window, bool clone, bool instance) {
    if (!window || !window->GetTabStrip() || clone) return 0;
    return instance ? PaneRows::kTabStripHeight / 2 + 5 : PaneRows::kTabStripHeight;
}

void RemovePropertyTabs(const PaneEditor& editor) {
    for (int tab = kSpriteOrModelTab; tab <= kLastPropertyTab; ++tab) CDXWindow::RemoveTab(editor.windows.PropertyTabs, tab);
}

void DefinitionAndTeamRows(PaneRows& rows, const LevelNode& node, NPCGeneratorPaneVariables& shown) {
    rows.Step(30);
    rows.Label(u"NPC Definition");
    if (node.definition == 0) {
        shown.definition = ValueTextOf(rows, 160, u"None");
    } else {
        const CEntity* npc = g_pGameDefinitions ? g_pGameDefinitions->FindNPC(node.definition) : nullptr;
        shown.definition = ValueTextOf(rows, 160, npc ? ShownName(npc->GetName()).c_str() : u"Error");
        shown.goToDefinition = SmallPictureButton(rows, 280, 18, u"Go to Definition", kGoToPicture);
    }
    rows.Step(30);
    rows.Label(u"Team");
    shown.team = ListBoxOf(rows, 120, 18, 4);
    ResetList(shown.team, 6);
    AddListItems(shown.team, {{u"Player Team", 0}, {u"Enemy Team 1", 1}, {u"Enemy Team 2", 2}, {u"Enemy Team 3", 3},
                              {u"Enemy Team 4", 4}, {u"Neutral", 5}});
    SelectListPosition(shown.team, node.team);
}

}  // namespace

void FillNPCGeneratorPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    ZOVK_TRACE("CNewLevelEditor::FillNPCGeneratorPane", "Begin");
    if (levels.GetSelectedNode() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillNPCGeneratorPane", "FillNPCGeneratorPane");
    CDXWindow* window = editor.windows.NodePaneWindow;
    const bool clone = levels.IsSelectedNodeAClone();
    const bool instance = levels.IsSelectedNodeALibraryItemInstance();
    LevelNode* node = levels.GetSelectedMapElement();
    if (!node) return;
    PaneWindowRebuild rebuild(window);
    NPCGeneratorPaneVariables& shown = editor.variables.npcGenerator;
    shown.Forget();
    auto* generator = dynamic_cast<NPCGenerator*>(node->generator);
    if (!generator) {
        LogSystemMessage("Error: %s\n", "FillNPCGeneratorPane: NPCGeneration is NULL.\n");
        return;
    }
    if (editor.CurrentSpawnPoint < 0) editor.CurrentSpawnPoint = 0;

    PaneRows rows(window, kHelpGroup, TabStripOffset(window, clone, instance));
    if (levels.GetPlacementMode() == kPlacingNode) {
        shown.stopPlacing = rows.Button(120, 80, 18, u"Stop Placing");
        rows.Step(40);
    }
    rows.Label(u"Name");
    shown.name = TextBoxOf(rows, 120, generator->GetName());
    // SEAM: the library-instance row
    DefinitionAndTeamRows(rows, *node, shown);
    rows.Step(35);
    SeparatorAt(rows, 30, 240);
    // SEAM: the weapon-slot rows
    rows.Step(20);
    SeparatorAt(rows, 30, 250);
    // SEAM: the AI rows of the node's current AI state into AIPage
    GeneratorRows(rows, *generator, shown);
    rows.Step(40);
    // SEAM: the active-area rows
    SpawnPointRows(rows, *generator, editor.CurrentSpawnPoint, shown);
    // SEAM: the effects pane
    rows.Step(60);
    rows.Label(u"Hidden");
    shown.hidden = rows.CheckBox(u"Hidden", node->hidden != 0);
    rows.Step(20);
    rows.Label(u"Enabled");
    shown.enabled = rows.CheckBox(u"Enabled", node->enabled != 0);
    // SEAM: the entity-editor tail when !skipEntityTail && !clone; CurrentAILogic
    if (clone) RemovePropertyTabs(editor);
    ZOVK_END_TRY();
}
