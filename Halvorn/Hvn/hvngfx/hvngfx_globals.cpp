/*
 * Defines the shared graphics globals; the pointers start null and stay so until other code makes
 * the objects, so users must allow for null.
 */
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"

CTextureManager* g_pTextureManager = nullptr;
CDXGUIText* g_pDXGUIText = nullptr;
CSpriteManager* g_pSpriteManager = nullptr;
CSpriteManager* g_pSecondSpriteManager = nullptr;
CLightManager* g_pLightManager = nullptr;
CRenderTarget* PIPRenderTarget = nullptr;
CRenderTarget* ReflectionRenderTarget = nullptr;
CRenderTarget* LevelRenderTarget = nullptr;
CRenderTarget* TextScaleRenderTarget = nullptr;
CRenderTarget* CollisionRenderTarget = nullptr;
gfx::Sprite* g_pSharedSprite = nullptr;
CVector3 CameraEye(0.0f, 0.0f, 0.0f);
CVector3 CameraTarget(0.0f, 0.0f, 0.0f);
// At this starting value CDXWindow::Render draws nothing; it needs 1.
int32_t CurrentSpriteLayer = 0;
int32_t CurrentSpriteSpace = 0;
float SpriteDepthOffset = 0.0f;
int32_t FontLineHeight = 0;
