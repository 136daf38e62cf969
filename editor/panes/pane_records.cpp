/*
 * Clears the kept record of each listed pane in one call. Each accessor gives the record itself by
 * reference, so Forget changes what the panes and later editor steps read, not a copy. After the
 * call a reader must expect null controls until the pane concerned is filled again.
 */
#include "editor/panes/pane_records.h"

#include "basics/error_context.h"
#include "editor/panes/action_pane.h"
#include "editor/panes/ai_logic_rows.h"
#include "editor/panes/background_pane.h"
#include "editor/panes/camera_shot_pane.h"
#include "editor/panes/checkpoint_pane.h"
#include "editor/panes/collision_pane.h"
#include "editor/panes/effects_pane.h"
#include "editor/panes/formation_pane.h"
#include "editor/panes/light_pane.h"
#include "editor/panes/line_pane.h"
#include "editor/panes/material_pane.h"
#include "editor/panes/model_pane.h"
#include "editor/panes/npc_generator_pane.h"
#include "editor/panes/npc_pane.h"
#include "editor/panes/object_pane.h"
#include "editor/panes/particle_pane.h"
#include "editor/panes/physics_pane.h"
#include "editor/panes/player_pane.h"
#include "editor/panes/position_pane.h"
#include "editor/panes/scenery_pane.h"
#include "editor/panes/shader_windows_pane.h"
#include "editor/panes/sound_pane.h"
#include "editor/panes/spline_pane.h"
#include "editor/panes/sprite_pane.h"
#include "editor/panes/tag_pane.h"
#include "editor/panes/timer_pane.h"
#include "editor/panes/trigger_pane.h"

ZOVK_TRACE_SOURCE("newleveleditor");

// The list is written out by hand. A new pane with a record of its own needs its include above and
// its line here, or its old pointers outlive the controls they name.
void ForgetPaneRecords() {
    ZOVK_TRACE_AUTO("CNewLevelEditor::ClearPaneVariables");
    ActionPaneRecord().Forget();
    AIRowsPaneRecord().Forget();
    BackgroundPaneRecord().Forget();
    CameraShotPaneRecord().Forget();
    CheckpointPaneRecord().Forget();
    CollisionPaneRecord().Forget();
    EffectsPaneRecord().Forget();
    FormationPaneRecord().Forget();
    LightPaneRecord().Forget();
    LinePaneRecord().Forget();
    MaterialPaneRecord().Forget();
    ModelPaneRecord().Forget();
    NPCGeneratorPaneRecord().Forget();
    NPCPaneRecord().Forget();
    ObjectPaneRecord().Forget();
    ParticlePaneRecord().Forget();
    // This record holds nothing but raw pointers, and Forget overwrites them without following
    // one. The call therefore works whether the toolkit has already destroyed the controls or not.
    PhysicsPaneRecord().Forget();
    PlayerPaneRecord().Forget();
    PositionPaneRecord().Forget();
    SceneryPaneRecord().Forget();
    ShaderWindowsPaneRecord().Forget();
    SoundPaneRecord().Forget();
    SplinePaneRecord().Forget();
    SpritePaneRecord().Forget();
    TagPaneRecord().Forget();
    TimerPaneRecord().Forget();
    TriggerPaneRecord().Forget();
}
