/*
 * Defines the graphics globals and their reset from one table, expanded once for each, so a first
 * value and its reset value cannot drift apart.
 */
#include "engine/graphics/graphics_globals.h"

#include "basics/globals_table.h"

// A new global needs an entry here and its extern in the header. Braces do not shield commas from
// the preprocessor, so CameraEye's value reaches X as several arguments.
#define GRAPHICS_GLOBALS(X)                      \
    X(g_pTextureManager, {nullptr})            \
    X(g_pDXGUIText, {nullptr})                 \
    X(g_pSpriteManager, {nullptr})             \
    X(g_pSecondSpriteManager, {nullptr})       \
    X(g_pLightManager, {nullptr})              \
    X(PIPRenderTarget, {nullptr})              \
    X(ReflectionRenderTarget, {nullptr})       \
    X(LevelRenderTarget, {nullptr})            \
    X(TextScaleRenderTarget, {nullptr})        \
    X(CollisionRenderTarget, {nullptr})        \
    X(g_pSharedSprite, {nullptr})              \
    X(CameraEye, {0.0f, 0.0f, 0.0f})           \
    X(CameraTarget, {0.0f, 0.0f, 0.0f})        \
    X(CurrentSpriteLayer, {0})                 \
    X(CurrentSpriteSpace, {0})                 \
    X(SpriteDepthOffset, {0.0f})               \
    X(FontLineHeight, {0})

GRAPHICS_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetGraphicsGlobals() { GRAPHICS_GLOBALS(ZOVK_RESET_GLOBAL) }
