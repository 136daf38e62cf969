#pragma once
// The rows the trigger and timer panes share; both objects switch targets on and off and end in
// an upgrade and a pop-up. Each fills the members of the same names in the pane's record.
#include <cstdint>
#include <iterator>
#include <utility>

#include "editor/kit/element_name_rows.h"
#include "editor/kit/row_table.h"
#include "editor/kit/switch_target_rows.h"
#include "game/systems/switch_targets.h"

// The "Activate" and "Deactivate" lists, which drop their stale entries from the object; the
// cursor ends on the row after them.
template <class Switch, class Record>
void AddSwitchTargetRows(ElementRows& rows, CNewLevelEditor& levels, Switch& owner, Record& record) {
    const SwitchTargets& targets = owner.GetTargets();
    TargetRowControls enable = AddTargetRows(
        rows, levels, u"Activate",
        {targets.enable, &targets.enableCount, [&owner](int32_t i) { owner.RemoveEnableTarget(i); }});
    record.addEnableTarget = enable.add;
    record.enableDeleteButtons = std::move(enable.deleteButtons);
    TargetRowControls disable = AddTargetRows(
        rows, levels, u"Deactivate",
        {targets.disable, &targets.disableCount, [&owner](int32_t i) { owner.RemoveDisableTarget(i); }});
    record.addDisableTarget = disable.add;
    record.disableDeleteButtons = std::move(disable.deleteButtons);
}

// The upgrade under the caption given and "Trigger Pop-Up", each with its delete button; the
// cursor 30 below the pop-up.
template <class Switch, class Record>
void AddRewardRows(ElementRows& rows, const char16_t* upgradeCaption, const Switch& owner, Record& record) {
    rows.Label(upgradeCaption, 120);
    record.upgrade = UpgradeNameText(rows, owner.GetUpgrade());
    record.upgradeDelete = rows.PictureButton(u"Delete", kDeletePicture);
    rows.Step(30);
    rows.Label(u"Trigger Pop-Up");
    record.popUp = PopUpNameText(rows, owner.GetPopUp());
    record.popUpDelete = rows.PictureButton(u"Delete", kDeletePicture);
    rows.Step(30);
}

// "Action": the outcomes given, all in view, the object's chosen by its data.
template <typename Switch, typename Record, const auto& Outcomes>
inline constexpr TableRow<Record, Switch> kSwitchActionRows[] = {
    {.caption = u"Action",
     .kind = RowKind::kList,
     .width = 160,
     .items = Outcomes,
     .visibleRows = static_cast<int32_t>(std::size(Outcomes)),
     .choice = ListChoice::kByData,
     .selected = [](const Switch& owner) { return owner.GetAction(); },
     .list = &Record::action},
};
