/*
 * Defines the global audio manager pointer and its reset to null.
 */
#include "engine/audio/audio_globals.h"

#include "basics/globals_table.h"

#define AUDIO_GLOBALS(X) X(g_pAudioManager, {nullptr})

AUDIO_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetAudioGlobals() { AUDIO_GLOBALS(ZOVK_RESET_GLOBAL) }
