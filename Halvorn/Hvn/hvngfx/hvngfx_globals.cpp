#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"

CTextureManager* g_pTextureManager = nullptr;
CLightManager* g_pLightManager = nullptr;
CRenderTarget* PIPRenderTarget = nullptr;
CRenderTarget* ReflectionRenderTarget = nullptr;
CRenderTarget* LevelRenderTarget = nullptr;
CRenderTarget* TextScaleRenderTarget = nullptr;
gfx::Sprite* g_pSharedSprite = nullptr;
CVector3 CameraTarget(0.0f, 0.0f, 0.0f);
