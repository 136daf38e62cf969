#include "editor/kit/switch_target_rows.h"

#include <algorithm>

#include "flow/level/new_level_editor.h"
#include "game/systems/switch_targets.h"

namespace {

constexpr int32_t kTargetNameX = 40;

// Gone for good: neither the current level's nodes nor the map's elements hold the UID. Without
// a current level nothing can be told, so nothing is gone.
bool IsStale(CNewLevelEditor& levels, int32_t uid) {
    CLevelMap* level = levels.GetCurrentLevel();
    if (!level) return false;
    return !level->GetNodeFromUID(uid) && levels.GetSphereIndexFromUID(uid) < 0;
}

}  // namespace

TargetRowControls AddTargetRows(ElementRows& rows, CNewLevelEditor& levels, const char16_t* label,
                                const TargetList& list) {
    TargetRowControls controls;
    rows.Label(label);
    controls.add = rows.Button(rows.Columns().value, 18, 18, u"+");
    rows.Step();
    // A stored count may lie past the list's slots.
    for (int32_t i = 0; i < std::min(*list.count, kSwitchTargetSlots);) {
        const int32_t uid = list.uids[i];
        if (const char16_t* name = levels.GetMapItemName(uid)) {
            rows.PlainText(kTargetNameX, name);
            controls.deleteButtons.push_back(rows.PictureButton(u"Delete", kDeletePicture));
            rows.Step();
        } else if (IsStale(levels, uid)) {
            // The later entries move down into this index.
            list.remove(i);
            continue;
        }
        ++i;
    }
    rows.Step(6);
    return controls;
}
