#pragma once
// A prepared level's waves start again and their NPCs learn which wave they belong to.
#include "game/level/wave.h"

void LinkWavesToMembers(Wave (&waves)[kLevelWaves]);
