#pragma once
// The game objects' global managers; each is null until the base game creates it.
#include "game/level_rules.h"

class CCamera;
class CEntityManager;
class CSoundBank;
class CSystemManager;
class CVariableList;
class EventLog;
class GameState;
class LevelObjectLookup;

extern CEntityManager* g_pEntityManager;
extern CSystemManager* g_pSystemManager;
extern CVariableList* g_pVariableList;
// The nodes and map elements of the current level; null while no level is current.
extern LevelObjectLookup* g_pCurrentLevelObjects;
// The game's bank, and a second one that the base game makes and nothing reads.
extern CSoundBank* g_pSoundBank;
extern CSoundBank* g_pSecondSoundBank;
// The game state, the event log and the game's camera; null while the game flow has none.
extern GameState* g_pGameState;
extern EventLog* g_pEventLog;
extern CCamera* g_pGameCamera;
// The current level's rules; the defaults while no level is current.
extern LevelRules g_CurrentLevelRules;
