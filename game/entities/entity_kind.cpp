/*
 * Looks a kind's name up by its number, so the table must keep the order of EntityKind.
 */
#include "game/entities/entity_kind.h"

#include <iterator>

const char* EntityKindName(int32_t kind) {
    static const char* const names[] = {"Entity", "Player", "NPC", "Weapon", "Bullet", "ParticleEmitter"};
    constexpr int32_t named = static_cast<int32_t>(std::size(names));
    return (kind >= 0 && kind < named) ? names[kind] : nullptr;
}
