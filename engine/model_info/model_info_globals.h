#pragma once
// The model-information globals.
#include <cstdint>
#include <string>

#include "engine/model_info/shared_effect_table.h"

constexpr int32_t kPostProcessEffectNames = 32;

class CModelInfoManager;

// Made when the device is first created; deleted at shutdown.
extern CModelInfoManager* g_pModelInfoManager;
extern SharedEffect g_SharedEffects[kSharedEffectCapacity];
// How many frame hierarchies the mesh cache has freed. A freed hierarchy's address may be
// taken by the next one, so what a tag point found in a hierarchy holds only while no
// hierarchy has been freed since.
extern uint32_t g_FreedHierarchies;
// The 1-based position of "lighting.fx" in the shared effects; -1 until it is found.
extern int32_t g_LightingEffectIndex;
// The post-processing effects of the project's and the program's "fx\Post" folders.
extern std::u16string g_PostProcessEffectNames[kPostProcessEffectNames];

// Every global above back to its first value; pointers become null without deleting what
// they point to, the shared effects are emptied with what they hold.
void ResetModelInfoGlobals();
