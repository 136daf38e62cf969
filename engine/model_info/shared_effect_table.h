#pragma once
// The effects every model shares, filled when the device is created: the ".fx" files of the
// project's and the program's "fx" folders. Models name an effect by its 1-based position
// in the table, 0 meaning none.
#include <cstdint>
#include <memory>

#include "engine/model_info/auto_parameters.h"
#include "platform/gfx/effect/effect.h"

constexpr int32_t kSharedEffectCapacity = 128;
constexpr int32_t kSharedEffectNameCapacity = 256;

struct SharedEffect {
    char16_t m_fileName[kSharedEffectNameCapacity] = {};
    std::unique_ptr<gfx::Effect> m_effect;  // null when the file did not read as an effect
    bool m_alpha = false;                   // the file name ends in "alpha.fx"
    EffectAutoParameterMasks m_masks;
};

// The 1-based position of the last entry whose file name equals name exactly (case
// included); 0 for an empty name or when no entry has it.
int32_t FindSharedEffectIndex(const char16_t* name);
// The effect at a 1-based position; null for 0, a position past the table or an entry
// without an effect.
gfx::Effect* GetSharedEffect(int32_t index);
// Empties every entry.
void ClearSharedEffects();
