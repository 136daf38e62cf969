#pragma once
// The effect a model draws with when nothing names one.
#include <cstdint>

// The shared lighting effect's 1-based index once the effects are loaded; 0 (none) before.
int32_t DefaultEffectIndex();
