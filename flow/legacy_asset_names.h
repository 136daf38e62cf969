#pragma once
// Built-in asset names of older projects, mapped to the files that replaced them.
#include <cstddef>

// When fileName equals, ignoring case, one of the old built-in texture names, it becomes
// that name's replacement (cut to capacity - 1 units); any other name is left alone. The
// base game gives it to the texture manager as its legacy-name hook.
void UpdateLegacyTextureName(char16_t* fileName, size_t capacity);
