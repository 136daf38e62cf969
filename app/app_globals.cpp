#include "app/app_globals.h"

physics::SDK* PhysicsSDK = nullptr;
physics::Scene* PhysicsScene = nullptr;
CInputManager* g_pInputManager = nullptr;
CMeshCache* g_pMeshCache = nullptr;
std::vector<gfx::Matrix> g_SkinningPalette;
CVideoTexture* g_pVideoTexture = nullptr;
ALCdevice* g_pVideoAudioDevice = nullptr;
ALCcontext* g_pVideoAudioContext = nullptr;
CAudioManager* g_pAudioManager = nullptr;
const CVector3* g_pCameraPosition = nullptr;
const CVector3* g_pCameraDirection = nullptr;
const CVector3* g_pCameraLookVector = nullptr;
const CVector3* g_pCameraTarget = nullptr;
MouseState g_MouseState;
PendingMouseState g_PendingMouseState;
TouchSlot g_TouchSlots[kTouchSlotCount];
float g_TiltValues[3] = {};
bool g_TiltInUse = false;
sensor::GetTiltValuesFunction g_pGetTiltValues = nullptr;
int32_t RenderPassFlags = 0;
gfx::Matrix InverseViewMatrix = gfx::MatrixIdentity();
bool RenderToTexturePass = false;
bool LevelTargetPass = false;
bool SkipNextFrame = false;
int32_t FrameRenderCount = 0;
bool LevelTargetEnabled = false;
bool SkyBoxEnabled = false;
gfx::Effect* SkyBoxEffect = nullptr;
bool SceneCleared = false;
float BackgroundColour[4] = {kStartBackgroundColour[0], kStartBackgroundColour[1], kStartBackgroundColour[2],
                             kStartBackgroundColour[3]};
int32_t LevelTargetWidth = 0;
int32_t LevelTargetHeight = 0;
CModelRenderState g_ModelRenderState;
std::array<CPostProcessEffect, kPostProcessEffectCount> g_PostProcessEffects;
std::array<CRenderTargetChain, kPostProcessChainCount> g_RenderTargetChains;
PostProcessScene g_PostProcessScene;
