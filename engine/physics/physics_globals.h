#pragma once
// The physics runtime and the level's scene.

namespace physics {
class SDK;
class Scene;
}  // namespace physics

// Made by the entry point; null when the physics runtime did not start.
extern physics::SDK* PhysicsSDK;
// The level's scene, made by the game's preparation and released through PhysicsSDK.
extern physics::Scene* PhysicsScene;

// Every global above back to its first value; pointers become null without deleting what they
// point to, tables held by value are emptied.
void ResetPhysicsGlobals();
