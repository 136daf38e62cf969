#pragma once
// The application shell's global objects.

class CErrorLog;
namespace physics {
class SDK;
class Scene;
}  // namespace physics

// Created and opened when the device is created, closed and deleted at shutdown; null otherwise.
extern CErrorLog* g_pErrorLog;
// Made by the entry point; null when the physics runtime did not start.
extern physics::SDK* PhysicsSDK;
// The level's scene, made by the game's preparation and released through PhysicsSDK.
extern physics::Scene* PhysicsScene;
