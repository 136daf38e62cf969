/*
 * Defines the state that the frame renderer and the game share, with its values before the first
 * frame.
 */
#include "app/frame_state.h"

int32_t RenderPassFlags = 0;
gfx::Matrix InverseViewMatrix = gfx::MatrixIdentity();
bool RenderToTexturePass = false;
bool LevelTargetPass = false;
bool SkipNextFrame = false;
int32_t FrameRenderCount = 0;

bool LevelTargetEnabled = false;
bool SkyBoxEnabled = false;
// 75, 75 and 85 of 255: a dark, slightly blue grey with alpha 0.
float BackgroundColour[4] = {75.0f / 255.0f, 75.0f / 255.0f, 85.0f / 255.0f, 0.0f};
int32_t LevelTargetWidth = 0;
int32_t LevelTargetHeight = 0;
