/*
 * Defines the one render state that the model instances read.
 */
#include "app/model_render_state.h"

CModelRenderState g_ModelRenderState;
