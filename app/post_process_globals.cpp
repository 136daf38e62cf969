/*
 * Defines the fixed sets of post-processing effects and render-target chains, and the scene
 * record.
 */
#include "app/post_process_effect.h"
#include "app/post_process_state.h"

std::array<CPostProcessEffect, kPostProcessEffectCount> g_PostProcessEffects;
std::array<CRenderTargetChain, kPostProcessChainCount> g_RenderTargetChains;
PostProcessScene g_PostProcessScene;
