/*
 * Calls the reset of one engine area after another and holds no values itself. A new area's
 * globals go back to their start values only once its own reset function is called from here too.
 */
#include "engine/engine_globals_reset.h"

#include "basics/basics_globals.h"
#include "engine/audio/audio_globals.h"
#include "engine/camera/camera_globals.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/gui/gui_globals.h"
#include "engine/input/input_globals.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/models/models_globals.h"
#include "engine/physics/physics_globals.h"
#include "engine/render/render_globals.h"
#include "engine/video/video_globals.h"

void ResetEngineGlobals() {
    ResetBasicsGlobals();
    ResetPhysicsGlobals();
    ResetCameraGlobals();
    ResetRenderGlobals();
    ResetInputGlobals();
    ResetAudioGlobals();
    ResetVideoGlobals();
    ResetModelsGlobals();
    ResetGraphicsGlobals();
    ResetGuiGlobals();
    ResetModelInfoGlobals();
}
