/*
 * Holds one lookup in a function-local static, built at first use, so registration works even
 * during static initialisation.
 */
#include "engine/models/model_info_lookup.h"

namespace {

ModelInfoLookup& TheLookup() {
    static ModelInfoLookup lookup;
    return lookup;
}

}  // namespace

void SetModelInfoLookup(ModelInfoLookup lookup) { TheLookup() = std::move(lookup); }

CModelInfo* FindModelInfoById(int32_t id) {
    const ModelInfoLookup& lookup = TheLookup();
    return lookup ? lookup(id) : nullptr;
}
