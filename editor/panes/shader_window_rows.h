#pragma once
// The fixed rows of the entity editor's sprite and model windows, which BuildShaderWindows adds
// and the sprite and model panes then fill. Both keep their controls in the pane's record.
#include <cstdint>

class CDXWindow;
class CSprite;
class CVector3;
struct ModelPaneVariables;
struct SpritePaneVariables;

// Into SpritePage, placed from the given origin (the model window's borders).
void AddSpriteWindowRows(CDXWindow* window, int32_t x0, int32_t y0, bool rotationRows, SpritePaneVariables& pane);
void AddModelWindowRows(CDXWindow* window, bool rotationRows, ModelPaneVariables& pane);

// The sprite's rotation, scale and flips into the sprite window's controls that exist.
void ShowSpriteTransform(const SpritePaneVariables& pane, const CSprite& sprite);
// Yaw, pitch, roll and the scale into the model window's controls that exist.
void ShowModelTransform(const ModelPaneVariables& pane, const CVector3& rotation, const CVector3& scale);
