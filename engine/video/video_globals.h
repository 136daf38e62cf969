#pragma once
// The game's one video player and the sound device of videos.
#include <AL/alc.h>

class CVideoTexture;

// Made and initialised by the base game's initialise; shut down and deleted by its shutdown.
extern CVideoTexture* g_pVideoTexture;
// The OpenAL device and context of the video sound, opened by the video sound output's
// factory; null when opening failed or while there is no factory.
extern ALCdevice* g_pVideoAudioDevice;
extern ALCcontext* g_pVideoAudioContext;

// Every global above back to its first value; pointers become null without deleting what they
// point to, tables held by value are emptied.
void ResetVideoGlobals();
