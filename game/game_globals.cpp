#include "game/game_globals.h"

CEntityManager* g_pEntityManager = nullptr;
CSystemManager* g_pSystemManager = nullptr;
CVariableList* g_pVariableList = nullptr;
LevelObjectLookup* g_pCurrentLevelObjects = nullptr;
CSoundBank* g_pSoundBank = nullptr;
CSoundBank* g_pSecondSoundBank = nullptr;
GameState* g_pGameState = nullptr;
EventLog* g_pEventLog = nullptr;
CCamera* g_pGameCamera = nullptr;
LevelRules g_CurrentLevelRules;
