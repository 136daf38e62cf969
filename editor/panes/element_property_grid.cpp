/*
 * Chooses the function that fills the property pane by the kind of the selected map element, and
 * runs it. FillSpherePropertyGrid first forgets the controls of earlier panes, then builds the new
 * pane, and last marks the grid as filled.
 */
#include "editor/panes/element_property_grid.h"

#include "basics/error_context.h"
#include "editor/panes/camera_shot_pane.h"
#include "editor/panes/checkpoint_pane.h"
#include "editor/panes/formation_pane.h"
#include "editor/panes/light_pane.h"
#include "editor/panes/line_pane.h"
#include "editor/panes/particle_pane.h"
#include "editor/panes/position_pane.h"
#include "editor/panes/sound_pane.h"
#include "editor/panes/spline_pane.h"
#include "editor/panes/timer_pane.h"
#include "editor/panes/trigger_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/panes/pane_records.h"
#include "flow/level/new_level_editor.h"
#include "game/level/map_element.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

using PaneBuilder = void (*)(PaneEditor&, CNewLevelEditor&);

// By map-element kind 1 to 12; an NPC generator's element has no pane.
PaneBuilder PaneOfKind(int32_t kind) {
    // The switch has no default, so a number outside the enumeration also reaches the null return
    // below. A new kind of element needs its own case here to get a pane.
    switch (static_cast<MapElementKind>(kind)) {
        case MapElementKind::Light: return FillLightPane;
        case MapElementKind::CameraShot: return FillCameraShotPane;
        case MapElementKind::Spline: return FillSplinePane;
        case MapElementKind::Formation: return FillFormationPane;
        case MapElementKind::Line: return FillLinePane;
        case MapElementKind::Trigger: return FillTriggerPane;
        case MapElementKind::Position: return FillPositionPane;
        case MapElementKind::Sound: return FillSoundPane;
        case MapElementKind::Particle: return FillParticlePane;
        case MapElementKind::Timer: return FillTimerPane;
        case MapElementKind::Checkpoint: return FillCheckpointPane;
        case MapElementKind::NPCGenerator: break;
    }
    return nullptr;
}

}  // namespace

void FillSpherePropertyGrid(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillSpherePropertyGrid", "Begin");
    // Comes before the builder, which stores its new controls in a record; forgetting afterwards
    // would lose them.
    ForgetPaneRecords();
    // Without a pane the window keeps what it showed.
    if (PaneBuilder build = PaneOfKind(levels.GetSelectedMapElementKind())) build(editor, levels);
    // Set for a kind without a pane as well.
    levels.SetGridFilled();
}
