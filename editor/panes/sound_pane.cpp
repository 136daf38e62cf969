/*
 * Shows the selected sound's name, position, cue and enabled state. Shared row tables supply most
 * rows, reading from the Sound and storing controls in the record; the cue row between them is
 * built by hand because its text needs a lookup in the sound bank.
 */
#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/kit/element_rows.h"
#include "editor/panes/sound_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/static_text.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/game_globals.h"
#include "game/systems/level_points.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

// A negative id, a missing sound bank or an id the bank does not know gives a null name. The row
// is added in each case, so the layout does not depend on the lookup.
CDXStaticText* CueNameText(ElementRows& rows, int32_t cueId) {
    const SoundCue* cue = cueId >= 0 && g_pSoundBank ? g_pSoundBank->FindCue(cueId) : nullptr;
    CDXStaticText* text = rows.ValueText(cue ? cue->name : nullptr, 300);
    // The text took its own width.
    if (text) text->SetWidth(300);
    return text;
}

}  // namespace

void FillSoundPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillSoundPane", "Begin");
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillSoundPane", "FillSoundPane")
    const ElementPaneOpening opening(editor);
    const Sound* sound = SelectedSystem<Sound>(levels);
    if (!sound) return;
    SoundPaneVariables& v = SoundPaneRecord();
    ElementRows rows(opening.window, u"Sound");
    // The tables take the record and element types as template arguments, so SoundPaneVariables
    // must have the members they store into.
    AddTableRows(rows, kNameAndPositionRows<SoundPaneVariables, Sound, 140>, v, *sound);
    rows.Step(30);
    rows.Label(u"Cue Name");
    v.cueName = CueNameText(rows, sound->GetCueId());
    AddTableRows(rows, kEnabledRows<SoundPaneVariables, Sound>, v, *sound);
    ZOVK_END_TRY()
}
