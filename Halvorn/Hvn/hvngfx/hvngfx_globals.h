#pragma once
// The graphics resources' globals.
#include "app/vector3.h"

class CLightManager;
class CRenderTarget;
class CTextureManager;
namespace gfx {
class Sprite;
}  // namespace gfx

// Made by InitApp; deleted by the teardown and by FatalShutdown.
extern CTextureManager* g_pTextureManager;
// The game's light manager, made by the base game's initialise; null otherwise.
extern CLightManager* g_pLightManager;

// Made by the device-created callback, released on every device loss and reset, and
// deleted by the teardown.
extern CRenderTarget* PIPRenderTarget;
extern CRenderTarget* ReflectionRenderTarget;
extern CRenderTarget* LevelRenderTarget;
extern CRenderTarget* TextScaleRenderTarget;

// The sprite batch shared by the sprite passes and the render targets; null until the
// device callbacks make it.
extern gfx::Sprite* g_pSharedSprite;

// The target of the view last set for the scene camera; lights are chosen by their distance to it.
extern CVector3 CameraTarget;
