/*
 * Defines the application shell's globals and puts them back to their start values, both from one
 * list of names and initialisers. The list is expanded once at namespace scope to make the
 * variables and again inside ResetAppGlobals to assign them, so an entry added to it takes part in
 * both and the two cannot drift apart. Objects behind the pointers must be released by their
 * owners before the reset runs, because afterwards these globals no longer lead to them.
 */
#include "app/app_globals.h"

#include "app/core/globals_table.h"

// An entry gives a name and a braced initialiser but no type, so a new global also needs its
// extern declaration in the header. Braces do not shield commas from the preprocessor:
// BackgroundColour's entry reaches X as five arguments, the name and four pieces of the
// initialiser, so a macro passed as X must accept a variable number of them. Empty braces give
// zeroed or default-constructed values, while InverseViewMatrix starts as the identity, which
// leaves a vector unchanged until a real view is published.
#define APP_GLOBALS(X)                                                                                    \
    X(PhysicsSDK, {nullptr})                                                                              \
    X(PhysicsScene, {nullptr})                                                                            \
    X(g_pInputManager, {nullptr})                                                                         \
    X(g_pMeshCache, {nullptr})                                                                            \
    X(g_SkinningPalette, {})                                                                              \
    X(g_pVideoTexture, {nullptr})                                                                         \
    X(g_pVideoAudioDevice, {nullptr})                                                                     \
    X(g_pVideoAudioContext, {nullptr})                                                                    \
    X(g_pAudioManager, {nullptr})                                                                         \
    X(g_pCameraPosition, {nullptr})                                                                       \
    X(g_pCameraDirection, {nullptr})                                                                      \
    X(g_pCameraLookVector, {nullptr})                                                                     \
    X(g_pCameraTarget, {nullptr})                                                                         \
    X(g_MouseState, {})                                                                                   \
    X(g_PendingMouseState, {})                                                                            \
    X(g_TouchSlots, {})                                                                                   \
    X(g_TiltValues, {})                                                                                   \
    X(g_TiltInUse, {false})                                                                               \
    X(g_pGetTiltValues, {nullptr})                                                                        \
    X(RenderPassFlags, {0})                                                                               \
    X(InverseViewMatrix, {gfx::MatrixIdentity()})                                                         \
    X(RenderToTexturePass, {false})                                                                       \
    X(LevelTargetPass, {false})                                                                           \
    X(SkipNextFrame, {false})                                                                             \
    X(FrameRenderCount, {0})                                                                              \
    X(LevelTargetEnabled, {false})                                                                        \
    X(SkyBoxEnabled, {false})                                                                             \
    X(SkyBoxEffect, {nullptr})                                                                            \
    X(SceneCleared, {false})                                                                              \
    X(BackgroundColour, {kStartBackgroundColour[0], kStartBackgroundColour[1], kStartBackgroundColour[2], \
                         kStartBackgroundColour[3]})                                                      \
    X(LevelTargetWidth, {0})                                                                              \
    X(LevelTargetHeight, {0})                                                                             \
    X(g_ModelRenderState, {})                                                                             \
    X(g_PostProcessEffects, {})                                                                           \
    X(g_RenderTargetChains, {})                                                                           \
    X(g_PostProcessScene, {})

// The definitions come out in list order. Moving an entry therefore changes the order in which
// globals with run-time initialisers are constructed, and the reverse order in which they are
// destroyed at exit.
APP_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetAppGlobals() { APP_GLOBALS(ZOVK_RESET_GLOBAL) }
