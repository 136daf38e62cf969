/*
 * Adds the pane rows that name an object known only by its id: a parent node of the current level,
 * a tag point of that node's model info, an upgrade or a HUD pop-up. The parent and upgrade rows
 * make their text first, with null for "None", and let ShowName overwrite it once the name is
 * found. The pop-up is looked up before its text is made.
 */
#include "editor/kit/element_name_rows.h"

#include "engine/gui/static_text.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "flow/flow_globals.h"
#include "flow/hud/hud.h"
#include "flow/level/new_level_editor.h"
#include "game/definitions/game_definitions.h"
#include "game/game_globals.h"

namespace {

// The text shows the name, at the width given back after the text's own.
void ShowName(CDXStaticText* text, const char16_t* name, int32_t width) {
    if (!text) return;
    // A null name leaves the text as it was made, while the width is still set.
    if (name) text->SetText(name);
    text->SetWidth(width);
}

LevelNode* NodeOf(CNewLevelEditor& levels, int32_t uid) {
    CLevelMap* level = levels.GetCurrentLevel();
    return level ? level->GetNodeFromUID(uid) : nullptr;
}

// Null as soon as one link is missing: a negative id or index, the node, its model info or the tag
// point.
const char16_t* TagName(CNewLevelEditor& levels, int32_t parentUID, int32_t tagIndex) {
    if (parentUID < 0 || tagIndex < 0) return nullptr;
    const LevelNode* node = NodeOf(levels, parentUID);
    if (!node || !node->modelInfo) return nullptr;
    const CTagPoint* tag = node->modelInfo->GetTagPoint(tagIndex);
    return tag ? tag->m_name : nullptr;
}

}  // namespace

ParentRowControls AddParentRows(ElementRows& rows, CNewLevelEditor& levels, int32_t parentUID, int32_t tagIndex,
                                int32_t width, bool tagHelp) {
    ParentRowControls controls;
    rows.LabelAt(PaneRows::kLabelX, u"Parent Entity");
    controls.parentName = rows.ValueText(nullptr, width);
    if (const LevelNode* node = NodeOf(levels, parentUID)) ShowName(controls.parentName, node->name, width);
    controls.parentDelete = rows.PictureButton(u"Delete", kDeletePicture);
    rows.Step();
    if (tagHelp) {
        rows.LabelAt(40, u"Tag");
    } else {
        rows.PlainText(40, u"Tag");
    }
    controls.tagName = rows.ValueText(nullptr, width);
    if (const char16_t* tag = TagName(levels, parentUID, tagIndex)) ShowName(controls.tagName, tag, width);
    controls.tagDelete = rows.PictureButton(u"Delete", kDeletePicture);
    return controls;
}

CDXStaticText* UpgradeNameText(ElementRows& rows, int32_t upgradeId) {
    CDXStaticText* text = rows.ValueText(nullptr, 100);
    const Upgrade* upgrade = upgradeId >= 0 && g_pGameDefinitions ? g_pGameDefinitions->FindUpgrade(upgradeId) : nullptr;
    // The text is made 100 wide but ends 120 wide, even when no upgrade was found.
    ShowName(text, upgrade ? upgrade->name : nullptr, 120);
    return text;
}

CDXStaticText* PopUpNameText(ElementRows& rows, int32_t popUpUID) {
    // Only -1 skips the lookup; any other id, negative ones included, goes to the HUD.
    const HUDPopUp* popUp = popUpUID != -1 && g_pHUD ? g_pHUD->FindPopUp(popUpUID) : nullptr;
    return rows.ValueText(popUp ? popUp->name : nullptr, 100);
}
