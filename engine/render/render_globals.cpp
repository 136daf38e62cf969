/*
 * Defines the renderer's shared globals and sets them back to their start values, both from one
 * list, so that the two cannot drift apart. The list is expanded once to define the variables and
 * once inside ResetRenderGlobals. A new global needs an extern in the header and a row here.
 */
#include "engine/render/render_globals.h"

#include "basics/globals_table.h"

// Braces do not shield commas from the preprocessor, so BackgroundColour's row reaches X as five
// arguments, and any macro passed as X has to accept a variable number. The chains and the scene
// hold raw texture and surface pointers that no destructor releases, so these must be released
// before a reset.
#define RENDER_GLOBALS(X)                                                                                           \
    X(RenderPassFlags, {0})                                                                                         \
    X(InverseViewMatrix, {gfx::MatrixIdentity()})                                                                   \
    X(RenderToTexturePass, {false})                                                                                 \
    X(LevelTargetPass, {false})                                                                                     \
    X(SkipNextFrame, {false})                                                                                       \
    X(FrameRenderCount, {0})                                                                                        \
    X(LevelTargetEnabled, {false})                                                                                  \
    X(SkyBoxEnabled, {false})                                                                                       \
    X(SkyBoxEffect, {nullptr})                                                                                      \
    X(SkyBoxCubeMap, {nullptr})                                                                                     \
    X(SceneCleared, {false})                                                                                        \
    X(BackgroundColour,                                                                                             \
      {kStartBackgroundColour[0], kStartBackgroundColour[1], kStartBackgroundColour[2], kStartBackgroundColour[3]}) \
    X(LevelTargetWidth, {0})                                                                                        \
    X(LevelTargetHeight, {0})                                                                                       \
    X(g_LevelTargetPlacement, {})                                                                                   \
    X(g_PostProcessEffects, {})                                                                                     \
    X(g_RenderTargetChains, {})                                                                                     \
    X(g_PostProcessScene, {})

// The rows give no types; those are in the header's extern declarations.
RENDER_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetRenderGlobals() { RENDER_GLOBALS(ZOVK_RESET_GLOBAL) }
