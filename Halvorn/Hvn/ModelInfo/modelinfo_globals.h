#pragma once
// The model-information globals.
#include "Halvorn/Hvn/ModelInfo/shared_effect_table.h"

class CModelInfoManager;

// Made when the device is first created; deleted at shutdown.
extern CModelInfoManager* g_pModelInfoManager;
extern SharedEffect g_SharedEffects[kSharedEffectCapacity];
