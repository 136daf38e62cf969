/*
 * Looks up and clears the shared effects; indices are 1-based, so 128 means slot 127.
 */
#include "engine/model_info/shared_effect_table.h"

#include <string_view>

#include "engine/model_info/model_info_globals.h"

int32_t FindSharedEffectIndex(const char16_t* name) {
    if (!name || name[0] == u'\0') return 0;
    const std::u16string_view wanted(name);
    int32_t found = 0;
    for (int32_t i = 0; i < kSharedEffectCapacity; ++i) {
        // No early exit: with the same name in slots 2 and 6, the result is 7.
        if (wanted == g_SharedEffects[i].m_fileName) found = i + 1;
    }
    return found;
}

gfx::Effect* GetSharedEffect(int32_t index) {
    if (index < 1 || index > kSharedEffectCapacity) return nullptr;
    return g_SharedEffects[index - 1].m_effect.get();
}

void ClearSharedEffects() {
    for (SharedEffect& entry : g_SharedEffects) entry = SharedEffect();
}
