/*
 * Defines the video globals and resets them from one list, so neither can miss an entry.
 */
#include "engine/video/video_globals.h"

#include "basics/globals_table.h"

#define VIDEO_GLOBALS(X)              \
    X(g_pVideoTexture, {nullptr})     \
    X(g_pVideoAudioDevice, {nullptr}) \
    X(g_pVideoAudioContext, {nullptr})

VIDEO_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetVideoGlobals() { VIDEO_GLOBALS(ZOVK_RESET_GLOBAL) }
