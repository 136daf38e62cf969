/*
 * Hands callers the scene pointer that play preparation creates and releases.
 */
#include "flow/physics/physics_scene.h"

#include "engine/physics/physics_globals.h"

physics::Scene* CurrentPhysicsScene() { return PhysicsScene; }
