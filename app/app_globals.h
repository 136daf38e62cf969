#pragma once
// The application shell's global objects.
#include <vector>

#include "platform/gfx/math_matrix.h"

class CErrorLog;
class CInputManager;
class CMeshCache;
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
// Made by the base game's initialise, deleted by its shutdown.
extern CInputManager* g_pInputManager;
// Made by the base game's initialise; released and deleted by its shutdown.
extern CMeshCache* g_pMeshCache;
// The bone matrices of the skinned meshes, shared by every instance and as long as the
// largest bone count met; freed when the mesh cache releases everything.
extern std::vector<gfx::Matrix> g_SkinningPalette;
