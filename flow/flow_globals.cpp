#include "flow/flow_globals.h"

CBaseGame* g_pBaseGame = nullptr;
EditorPageTable g_EditorPages;
CHUD* g_pHUD = nullptr;
float GameTime = 0.0f;
float AbsoluteTime = 0.0f;
bool IsTimerPaused = false;
float UserVolume = 0.75f;
bool LevelEditorCurrent = false;
bool LevelCollisionChecks = false;
int32_t PostProcessUpscale = 1;
CFrontEnd* g_pFrontEnd = nullptr;
FrontEndGame* g_pFrontEndGame = nullptr;
CGame* g_pGame = nullptr;
FrontEndPages* g_pFrontEndPages = nullptr;
LevelPlay* g_pLevelPlay = nullptr;
int32_t LevelMusicCue = -1;
int32_t CarriedLevelMusicCue = -1;
int32_t LevelMusicVoice = -1;
bool GameStarted = false;
CLevelMap* CurrentLevel = nullptr;
