#pragma once
// The application shell's global objects.
#include <AL/alc.h>

#include <vector>

#include "platform/gfx/math/math_matrix.h"

class CErrorLog;
class CInputManager;
class CMeshCache;
class CVideoTexture;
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
// Made and initialised by the base game's initialise; shut down and deleted by its shutdown.
extern CVideoTexture* g_pVideoTexture;
// The OpenAL device and context of the video sound, opened by the video sound output's
// factory; null when opening failed or while there is no factory.
extern ALCdevice* g_pVideoAudioDevice;
extern ALCcontext* g_pVideoAudioContext;
