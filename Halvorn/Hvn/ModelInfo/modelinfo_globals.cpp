#include "Halvorn/Hvn/ModelInfo/modelinfo_globals.h"

CModelInfoManager* g_pModelInfoManager = nullptr;
SharedEffect g_SharedEffects[kSharedEffectCapacity];
uint32_t g_FreedHierarchies = 0;
int32_t g_LightingEffectIndex = -1;
std::u16string g_PostProcessEffectNames[kPostProcessEffectNames];
