/*
 * Returns the PhysicsScene global as it stands at each call.
 */
#include "flow/physics_scene.h"

#include "app/app_globals.h"

physics::Scene* CurrentPhysicsScene() { return PhysicsScene; }
