/*
 * Defines the physics globals and resets them from one shared list of first values.
 */
#include "engine/physics/physics_globals.h"

#include "basics/globals_table.h"

#define PHYSICS_GLOBALS(X)   \
    X(PhysicsSDK, {nullptr}) \
    X(PhysicsScene, {nullptr})

PHYSICS_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetPhysicsGlobals() { PHYSICS_GLOBALS(ZOVK_RESET_GLOBAL) }
