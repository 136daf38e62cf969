#include "app/app_globals.h"

CErrorLog* g_pErrorLog = nullptr;
physics::SDK* PhysicsSDK = nullptr;
physics::Scene* PhysicsScene = nullptr;
CInputManager* g_pInputManager = nullptr;
CMeshCache* g_pMeshCache = nullptr;
std::vector<gfx::Matrix> g_SkinningPalette;
CVideoTexture* g_pVideoTexture = nullptr;
ALCdevice* g_pVideoAudioDevice = nullptr;
ALCcontext* g_pVideoAudioContext = nullptr;
