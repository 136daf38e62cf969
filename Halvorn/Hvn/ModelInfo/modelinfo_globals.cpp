#include "Halvorn/Hvn/ModelInfo/modelinfo_globals.h"

CModelInfoManager* g_pModelInfoManager = nullptr;
SharedEffect g_SharedEffects[kSharedEffectCapacity];
