#include "app/engine_globals_reset.h"

#include <algorithm>

#include "Halvorn/Hvn/ModelInfo/modelinfo_globals.h"
#include "Halvorn/Hvn/ModelInfo/shared_effect_table.h"
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_input.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"
#include "app/app_globals.h"
#include "app/core/core_globals.h"

namespace {

void ResetManagers() {
    g_pErrorLog = nullptr;
    PhysicsSDK = nullptr;
    PhysicsScene = nullptr;
    g_pInputManager = nullptr;
    g_pMeshCache = nullptr;
    std::vector<gfx::Matrix>().swap(g_SkinningPalette);
    g_pVideoTexture = nullptr;
    g_pVideoAudioDevice = nullptr;
    g_pVideoAudioContext = nullptr;
    g_pAudioManager = nullptr;
}

void ResetInput() {
    g_pCameraPosition = nullptr;
    g_pCameraDirection = nullptr;
    g_pCameraLookVector = nullptr;
    g_pCameraTarget = nullptr;
    g_MouseState = {};
    g_PendingMouseState = {};
    std::fill(std::begin(g_TouchSlots), std::end(g_TouchSlots), TouchSlot{});
    std::fill(std::begin(g_TiltValues), std::end(g_TiltValues), 0.0f);
    g_TiltInUse = false;
    g_pGetTiltValues = nullptr;
}

void ResetFrameState() {
    RenderPassFlags = 0;
    InverseViewMatrix = gfx::MatrixIdentity();
    RenderToTexturePass = false;
    LevelTargetPass = false;
    SkipNextFrame = false;
    FrameRenderCount = 0;
    LevelTargetEnabled = false;
    SkyBoxEnabled = false;
    SkyBoxEffect = nullptr;
    SceneCleared = false;
    std::copy(std::begin(kStartBackgroundColour), std::end(kStartBackgroundColour), BackgroundColour);
    LevelTargetWidth = 0;
    LevelTargetHeight = 0;
    g_ModelRenderState = {};
    g_PostProcessEffects = {};
    g_RenderTargetChains = {};
    g_PostProcessScene = {};
}

void ResetGraphics() {
    g_pTextureManager = nullptr;
    g_pDXGUIText = nullptr;
    g_pSpriteManager = nullptr;
    g_pSecondSpriteManager = nullptr;
    g_pLightManager = nullptr;
    PIPRenderTarget = nullptr;
    ReflectionRenderTarget = nullptr;
    LevelRenderTarget = nullptr;
    TextScaleRenderTarget = nullptr;
    PreciseCollisionTarget = nullptr;
    g_pSharedSprite = nullptr;
    CameraEye = CVector3(0.0f, 0.0f, 0.0f);
    CameraTarget = CVector3(0.0f, 0.0f, 0.0f);
    CurrentSpriteLayer = 0;
    CurrentSpriteSpace = 0;
    SpriteDepthOffset = 0.0f;
    FontLineHeight = 0;
    g_pDXGUIManager = nullptr;
    ShowAnglesInDegrees = 1;
    SetGuiInputSource({});
    g_pToolkitAssetLink = nullptr;
}

void ResetModelInfo() {
    g_pModelInfoManager = nullptr;
    ClearSharedEffects();
    g_LightingEffectIndex = -1;
    for (std::u16string& name : g_PostProcessEffectNames) name.clear();
}

}  // namespace

void ResetEngineGlobals() {
    ResetManagers();
    ResetInput();
    ResetFrameState();
    ResetGraphics();
    ResetModelInfo();
}
