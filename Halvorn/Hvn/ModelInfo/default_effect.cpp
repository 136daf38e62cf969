/*
 * Gives the lighting effect's index, turning the unset -1 into 0.
 */
#include "Halvorn/Hvn/ModelInfo/default_effect.h"

#include "Halvorn/Hvn/ModelInfo/modelinfo_globals.h"

int32_t DefaultEffectIndex() { return g_LightingEffectIndex > 0 ? g_LightingEffectIndex : 0; }
