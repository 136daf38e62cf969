#include "flow/flow_globals.h"

CBaseGame* g_pBaseGame = nullptr;
EditorPageTable g_EditorPages;
float GameTime = 0.0f;
float AbsoluteTime = 0.0f;
bool IsTimerPaused = false;
int32_t FrameCount = 0;
int32_t DeviceResetFrames = 0;
float UserVolume = 0.75f;
bool LevelEditorCurrent = false;
bool LevelCollisionChecks = false;
CFrontEnd* g_pFrontEnd = nullptr;
FrontEndGame* g_pFrontEndGame = nullptr;
