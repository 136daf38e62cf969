/*
 * Builds the page that shows what the selected node does on the current event, then fills its
 * values. The build lays the controls out from top to bottom on one row cursor and stores their
 * pointers in a kept record; the data step reads that record and writes the names and the chosen
 * action into it. The build therefore has to run first, and it ends by calling the data step
 * itself. A node without an action for the event still gets the full set of rows, with "None" as
 * the names and no switch entries.
 */
#include <algorithm>
#include <string>

#include "basics/error_context.h"
#include "editor/panes/action_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "editor/kit/placed_rows.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/static_text.h"
#include "flow/flow_globals.h"
#include "flow/hud/hud.h"
#include "flow/level/new_level_editor.h"
#include "game/definitions/game_definitions.h"
#include "game/game_globals.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

constexpr int32_t kCaptionX = 30;
constexpr int32_t kDeleteX = 280;
constexpr int32_t kEntryX = 40;
constexpr int32_t kEventTextWidth = 100;
constexpr int32_t kNameTextWidth = 120;

// The events whose action has another entity to upgrade.
bool HasOtherEntity(int32_t event) {
    using enum EntityEvent;
    return event == EventNumber(Destroyed) || event == EventNumber(Damage) || event == EventNumber(Collision) ||
           event == EventNumber(Shot);
}

// A stored name, which need not end within its units.
template <size_t Units>
std::u16string StoredName(const char16_t (&name)[Units]) {
    // The search stops at the end of the array, so a name that fills all its units comes back
    // whole instead of running on into the next field.
    return std::u16string(name, std::find(name, name + Units, u'\0'));
}

std::u16string EventName(int32_t event) {
    // The name is widened one char at a time, which is right for ASCII names; nothing here decodes
    // a multi-byte encoding.
    const char* name = EntityEventName(event);
    return name ? std::u16string(name, name + std::char_traits<char>::length(name)) : u"None";
}

std::u16string UpgradeName(int32_t id) {
    // Ids start at 0, so a negative one means no upgrade. The id is tested before the definitions
    // are asked, and an id they do not know also ends as "None".
    const Upgrade* upgrade = id >= 0 && g_pGameDefinitions ? g_pGameDefinitions->FindUpgrade(id) : nullptr;
    return upgrade ? StoredName(upgrade->name) : u"None";
}

std::u16string PopUpName(int32_t uid) {
    const HUDPopUp* popUp = uid >= 0 && g_pHUD ? g_pHUD->FindPopUp(uid) : nullptr;
    return popUp ? StoredName(popUp->name) : u"None";
}

void ShowText(CDXStaticText* text, const std::u16string& value, int32_t width) {
    // Some rows exist for certain events only. Accepting null here lets the data step write every
    // text without asking which rows were built.
    if (!text) return;
    text->SetText(value.c_str());
    text->SetWidth(width);
}

// The selected node's action of the current event; null for none.
const EventAction* CurrentAction(const CNewLevelEditor& levels) {
    const LevelNode* node = levels.GetSelectedMapElement();
    // Null has two causes here, no selected node or no action for the event, and the callers treat
    // both alike.
    return node ? node->GetEventAction(levels.CurrentEvent) : nullptr;
}

// A captioned row at x0 + 30 with a value text that the data step fills, and its delete button.
CDXStaticText* NamedRow(PaneRows& rows, const char16_t* caption, CDXButton*& deleteButton) {
    rows.Step(PaneRows::kGroupStep);
    PlainLabel(rows, kCaptionX, caption);
    // The text starts empty and 100 wide. The data step later sets it to 120 along with the name,
    // so a change of width has to be made there as well.
    CDXStaticText* text = ValueTextOfWidth(rows, kEventTextWidth, nullptr);
    deleteButton = rows.PictureButton(kDeleteX, u"Delete", kDeletePicture);
    return text;
}

void AddActionList(PaneRows& rows, ActionPaneVariables& variables) {
    rows.Step(PaneRows::kGroupStep);
    PlainLabel(rows, kCaptionX, u"Action");
    variables.actionList = SizedListBox(rows, 120, 20, 6, 6);
    using enum EventActionType;
    AddListItems(variables.actionList, {{u"None", 0},
                                        {u"Destroy Self", static_cast<int32_t>(KillSelf)},
                                        {u"Kill Entity", static_cast<int32_t>(KillOther)},
                                        {u"Kill Player", static_cast<int32_t>(KillFirstPlayer)},
                                        {u"Game Over", static_cast<int32_t>(GameOver)},
                                        {u"Level Complete", static_cast<int32_t>(CompleteLevel)},
                                        {u"Detach Child", static_cast<int32_t>(DetachAll)},
                                        {u"Attach Child", static_cast<int32_t>(AttachOther)},
                                        {u"Return to Menu", static_cast<int32_t>(BackToMenu)},
                                        {u"Exit App", static_cast<int32_t>(QuitApplication)}});
}

// One row a listed object, under the caption's row; the cursor ends on the next free row.
void AddSwitchList(PaneRows& rows, CNewLevelEditor& levels, const int32_t* uids, std::vector<CDXButton*>& buttons) {
    // This step is taken even when nothing is listed, so the caller's next row clears the caption
    // and its "+" button.
    rows.Step();
    const LevelNode* node = levels.GetSelectedMapElement();
    if (!uids || !node || !node->modelInfo) return;
    for (int32_t i = 0; i < kEventSwitchListLength; ++i) {
        // A negative UID is an empty slot and gets no row, so a button's index is not its slot.
        // With the slots 7, -1, 12 two buttons are stored, and the second belongs to slot 2.
        if (uids[i] < 0) continue;
        const char16_t* name = levels.GetMapItemName(uids[i]);
        PlainLabel(rows, kEntryX, name ? name : u"None", 200);
        buttons.push_back(rows.PictureButton(kDeleteX, u"Delete", kDeletePicture));
        rows.Step();
    }
}

}  // namespace

void BuildActionPane(PaneEditor& editor, CNewLevelEditor& levels, bool clear) {
    ZOVK_TRY("CNewLevelEditor::BuildActionPane");
    CDXWindow* page = editor.windows.ActionsPage;
    if (clear && page) page->ClearControls();
    ActionPaneVariables& variables = ActionPaneRecord();
    // With a tab strip on the page, the rows start below it; otherwise they start at 0.
    PaneRows rows(page, nullptr, page && page->GetTabStrip() ? PaneRows::kTabStripHeight : 0);
    // The row for the other entity is built for some events only. Without this reset the record
    // would keep the pointers of an earlier build and the data step would write to a control that
    // may be gone.
    variables.upgradeOtherText = nullptr;
    variables.upgradeOtherDelete = nullptr;

    rows.Label(u"Event");
    variables.eventText = ValueTextOfWidth(rows, kEventTextWidth, nullptr);
    variables.upgradeSelfText = NamedRow(rows, u"Upgrade (Self)", variables.upgradeSelfDelete);
    if (HasOtherEntity(levels.CurrentEvent)) {
        variables.upgradeOtherText = NamedRow(rows, u"Upgrade (Other)", variables.upgradeOtherDelete);
    }
    variables.popUpNameText = NamedRow(rows, u"Trigger Pop-Up", variables.popUpDelete);
    AddActionList(rows, variables);

    const EventAction* action = CurrentAction(levels);
    rows.Step(PaneRows::kGroupStep);
    PlainLabel(rows, kCaptionX, u"Activate");
    variables.activateAddButton = rows.Button(PaneRows::kValueX, 18, 18, u"+");
    // The list is emptied before the rows are added because AddSwitchList appends. Otherwise
    // entries of the last build would stay in front and shift the index of each new button.
    variables.activateDeleteButtons.clear();
    AddSwitchList(rows, levels, action ? action->switchOn : nullptr, variables.activateDeleteButtons);

    rows.Step(6);
    PlainLabel(rows, kCaptionX, u"Deactivate");
    variables.deactivateAddButton = rows.Button(PaneRows::kValueX, 18, 18, u"+");
    variables.deactivateDeleteButtons = {};
    AddSwitchList(rows, levels, action ? action->switchOff : nullptr, variables.deactivateDeleteButtons);

    // The data step comes last because it finds the controls through the pointers stored above.
    SetActionPaneData(editor, levels);
    ZOVK_END_TRY();
}

void SetActionPaneData(PaneEditor& /*editor*/, CNewLevelEditor& levels) {
    ZOVK_TRY("CNewLevelEditor::SetActionPaneData");
    if (!levels.GetSelectedMapElement()) return;
    const EventAction* action = CurrentAction(levels);
    ActionPaneVariables& variables = ActionPaneRecord();
    ShowText(variables.eventText, EventName(levels.CurrentEvent), kEventTextWidth);
    // Without an action, or with a negative type, the list keeps the selection it has. Type 0 is a
    // real value and selects "None".
    if (action && action->actionType >= 0) SelectListData(variables.actionList, action->actionType);
    // -1 stands in for the missing action, which the name lookups turn into "None".
    ShowText(variables.upgradeSelfText, UpgradeName(action ? action->selfUpgrade : -1), kNameTextWidth);
    ShowText(variables.upgradeOtherText, UpgradeName(action ? action->otherUpgrade : -1), kNameTextWidth);
    ShowText(variables.popUpNameText, PopUpName(action ? action->hudPopUp : -1), kNameTextWidth);
    ZOVK_END_TRY();
}
