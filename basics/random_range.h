#pragma once
// A value in [a, b] drawn from the game's 15-bit random source.

// a + rand() / 32767 x (b - a).
float RandomRange(float a, float b);
