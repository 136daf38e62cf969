#pragma once
// The game's sound.

class CAudioManager;

// Made and started by the base game's initialise, shut down and deleted by its shutdown;
// null otherwise.
extern CAudioManager* g_pAudioManager;

// Every global above back to its first value; pointers become null without deleting what they
// point to, tables held by value are emptied.
void ResetAudioGlobals();
