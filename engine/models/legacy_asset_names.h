#pragma once
// Asset names of older projects renamed, in place, to the names of the current built-in assets.
#include <cstddef>

// The 134 texture renames in their order, each compared without regard to case.
void UpdateLegacyTextureName(char16_t* fileName, size_t capacity);
// "bullet_laser01.obj" becomes "bullet01.obj".
void UpdateLegacyModelName(char16_t* fileName, size_t capacity);
