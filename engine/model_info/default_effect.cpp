/*
 * Gives 0, meaning none, while the lighting effect index is not positive.
 */
#include "engine/model_info/default_effect.h"

#include "engine/model_info/model_info_globals.h"

int32_t DefaultEffectIndex() { return g_LightingEffectIndex > 0 ? g_LightingEffectIndex : 0; }
