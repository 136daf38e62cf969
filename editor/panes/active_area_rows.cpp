/*
 * Adds the rows for a node's active area to a window at the caller's cursor and moves that cursor
 * below them. The stored kind decides how far the rows go: no area ends after the first list, a
 * trigger adds its region's name, and each kind other than none gets the movement and action
 * lists. The optional controls are set to null in the shared record first, so null there means
 * that the row was not built.
 */
#include "basics/error_context.h"
#include "editor/panes/ai_logic_rows.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "editor/kit/placed_rows.h"
#include "flow/level/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

constexpr int32_t kTriggerKind = 2;
constexpr int32_t kNoArea = 0;

CDXListBox* AreaList(PaneRows& rows, const char16_t* label, int32_t visibleRows, int32_t itemCount) {
    rows.Label(label);
    return SizedListBox(rows, 120, 18, visibleRows, itemCount);
}

}  // namespace

void AddActiveArea(PaneEditor& /*editor*/, CNewLevelEditor& levels, const ActiveArea& area, int32_t* y,
                   CDXWindow* window, bool npcLike) {
    ZOVK_TRACE("CNewLevelEditor::AddActiveArea", "Begin");
    AIRowsPaneVariables& variables = AIRowsPaneRecord();
    variables.triggerRegionText = nullptr;
    variables.areaMovementList = nullptr;
    variables.areaActionList = nullptr;
    if (!y) return;
    PaneRows rows(window, nullptr);
    rows.SetY(*y);

    variables.activeAreaList = AreaList(rows, u"Active Area", 3, 2);
    AddListItems(variables.activeAreaList, {{u"None", kNoArea}, {u"Trigger", kTriggerKind}});
    SelectListData(variables.activeAreaList, area.kind);
    rows.Step(PaneRows::kGroupStep);

    if (area.kind == kTriggerKind) {
        rows.Label(u"Trigger Region");
        // The name is looked up by the trigger's UID and may be null, in which case the text gets
        // the narrower width of 100.
        const char16_t* name = levels.GetMapItemName(area.triggerUID);
        variables.triggerRegionText = ValueTextOfWidth(rows, name ? 160 : 100, name);
        rows.Step(PaneRows::kGroupStep);
    }
    if (area.kind == kNoArea) {
        // The cursor is handed back on this path too, so the caller's next rows start below the
        // list.
        rows.Step(10);
        *y = rows.Y();
        return;
    }

    // The last argument matches the number of items added below: three with "Player Relative", two
    // without. Adding an item means changing it too.
    CDXListBox* movement = AreaList(rows, u"Area Movement", 3, npcLike ? 3 : 2);
    AddListItems(movement, {{u"Fixed", 0}});
    if (npcLike) AddListItems(movement, {{u"Player Relative", 1}});
    AddListItems(movement, {{u"Camera Relative", 2}});
    // The selection goes by data, not by position. Without "Player Relative" the camera item is at
    // position 1 but still carries 2, the stored value.
    SelectListData(movement, area.movement);
    variables.areaMovementList = movement;
    rows.Step(PaneRows::kGroupStep);

    CDXListBox* action = AreaList(rows, u"Area Action", 4, npcLike ? 7 : 6);
    AddListItems(action, {{u"No Action", 0}, {u"Destroy Self", 1}, {u"Wrap", 2}, {u"Bounce", 3}, {u"Turn 180", 4}});
    if (npcLike) AddListItems(action, {{u"Turn 90", 5}});
    AddListItems(action, {{u"Stop", 6}});
    SelectListData(action, area.action);
    variables.areaActionList = action;
    rows.Step(40);
    *y = rows.Y();
}
