#include "flow/flow_globals.h"

CBaseGame* g_pBaseGame = nullptr;
EditorPageTable g_EditorPages;
CHUD* g_pHUD = nullptr;
float GameTime = 0.0f;
float AbsoluteTime = 0.0f;
bool IsTimerPaused = false;
int32_t FrameCount = 0;
int32_t DeviceResetFrames = 0;
float UserVolume = 0.75f;
