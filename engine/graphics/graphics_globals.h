#pragma once
// The graphics resources' globals.
#include <cstdint>

#include "basics/vector3.h"

class CDXGUIText;
class CLightManager;
class CRenderTarget;
class CSpriteManager;
class CTextureManager;
namespace gfx {
class Sprite;
}  // namespace gfx

// Made by InitApp; deleted by the teardown and by FatalShutdown.
extern CTextureManager* g_pTextureManager;
extern CDXGUIText* g_pDXGUIText;
// Made by the base game's initialise (the game's and a second one), deleted by its shutdown.
extern CSpriteManager* g_pSpriteManager;
extern CSpriteManager* g_pSecondSpriteManager;
// The game's light manager, made by the base game's initialise; null otherwise.
extern CLightManager* g_pLightManager;

// Made by the device-created callback, released on every device loss and reset, and
// deleted by the teardown.
extern CRenderTarget* PIPRenderTarget;
extern CRenderTarget* ReflectionRenderTarget;
extern CRenderTarget* LevelRenderTarget;
extern CRenderTarget* TextScaleRenderTarget;
// The 160 x 160 target of the pixel-exact sprite test, from play preparation to play clean-up;
// released, not deleted, with the device.
extern CRenderTarget* CollisionRenderTarget;

// The sprite batch shared by the sprite passes and the render targets; null until the
// device callbacks make it.
extern gfx::Sprite* g_pSharedSprite;

// The eye and target of the view SetCameraLookAt set last; lights are chosen by their
// distance to the target.
extern CVector3 CameraEye;
extern CVector3 CameraTarget;

// The sprite pass that is open, set by whoever opens it: layer 0 or 1, space 1 screen or 0
// world. A sprite frame draws only in the pass of its own layer and space.
extern int32_t CurrentSpriteLayer;
extern int32_t CurrentSpriteSpace;
// Grows by the smallest normal float before each sprite frame's draw, so frames at one
// depth keep their order in a depth-sorted batch; the frame renderer sets it to 0 before a
// scene's sprite passes.
extern float SpriteDepthOffset;

// The line height of the font made last, for the HUD.
extern int32_t FontLineHeight;

// Every global above back to its first value; pointers become null without deleting what
// they point to.
void ResetGraphicsGlobals();
