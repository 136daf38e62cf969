/*
 * Builds the table through which the system manager turns a type number into an object of the
 * matching class. The manager keeps its own copy and calls the entry for the requested type in
 * ConstructSystem, so adding a kind means adding its entry here as well as its number and the type
 * count.
 */
#include "game/systems/system_kinds.h"

#include "game/systems/checkpoint.h"
#include "game/systems/game_variables.h"
#include "game/systems/level_points.h"
#include "game/systems/line.h"
#include "game/systems/npc_formation.h"
#include "game/systems/npc_generator.h"
#include "game/systems/spline.h"
#include "game/systems/timer.h"
#include "game/systems/trigger.h"
#include "game/definitions/weapon_def.h"

// A type takes its class's constructor here once the class exists; until then the manager
// refuses the type as it refuses an unknown one.
SystemKindTable GameSystemKinds() {
    // The braces leave each entry empty until it is assigned, and ConstructSystem tests for an
    // empty entry before calling it.
    SystemKindTable kinds{};
    kinds[static_cast<size_t>(SystemType::GameVariables)] = &ConstructKind<CSystem, GameVariables>;
    kinds[static_cast<size_t>(SystemType::ParticleDefSystem)] = &ConstructKind<CSystem, ParticleDefSystem>;
    kinds[static_cast<size_t>(SystemType::Spline)] = &ConstructKind<CSystem, Spline>;
    kinds[static_cast<size_t>(SystemType::Line)] = &ConstructKind<CSystem, Line>;
    kinds[static_cast<size_t>(SystemType::Trigger)] = &ConstructKind<CSystem, Trigger>;
    kinds[static_cast<size_t>(SystemType::Position)] = &ConstructKind<CSystem, Position>;
    kinds[static_cast<size_t>(SystemType::Sound)] = &ConstructKind<CSystem, Sound>;
    kinds[static_cast<size_t>(SystemType::Particle)] = &ConstructKind<CSystem, Particle>;
    kinds[static_cast<size_t>(SystemType::Timer)] = &ConstructKind<CSystem, Timer>;
    kinds[static_cast<size_t>(SystemType::Checkpoint)] = &ConstructKind<CSystem, Checkpoint>;
    // Entries are placed by type number, not by line order: WeaponDef is assigned late but lands
    // at index 1.
    kinds[static_cast<size_t>(SystemType::WeaponDef)] = &ConstructKind<CSystem, WeaponDef>;
    kinds[static_cast<size_t>(SystemType::NPCGenerator)] = &ConstructKind<CSystem, NPCGenerator>;
    kinds[static_cast<size_t>(SystemType::NPCFormation)] = &ConstructKind<CSystem, NPCFormation>;
    return kinds;
}
