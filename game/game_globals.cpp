#include "game/game_globals.h"

CEntityManager* g_pEntityManager = nullptr;
CSystemManager* g_pSystemManager = nullptr;
CVariableList* g_pVariableList = nullptr;
LevelObjectLookup* g_pCurrentLevelObjects = nullptr;
InputMap* g_pInputMap = nullptr;
CSoundBank* g_pSoundBank = nullptr;
CSoundBank* g_pSecondSoundBank = nullptr;
