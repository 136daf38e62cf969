#include "game/game_globals.h"

#include "game/input_map.h"
#include "platform/framework/timing.h"

CEntityManager* g_pEntityManager = nullptr;
CBehaviourManager* g_pBehaviourManager = nullptr;
CSystemManager* g_pSystemManager = nullptr;
CVariableList* g_pVariableList = nullptr;
LevelObjectLookup* g_pCurrentLevelObjects = nullptr;
InputMap g_InputMap;
int32_t InputDevice = 2;
CSoundBank* g_pSoundBank = nullptr;
CSoundBank* g_pSecondSoundBank = nullptr;
CParticleDefManager* g_pParticleDefManager = nullptr;
CParticleDefManager* g_pSecondParticleDefManager = nullptr;
ParticleEmitter* g_pSharedParticleEmitter = nullptr;
CParticleEmitterPool* g_pParticleEmitterPool = nullptr;
GameState* g_pGameState = nullptr;
EventLog* g_pEventLog = nullptr;
CCamera* g_pGameCamera = nullptr;
HudLink* g_pHudLink = nullptr;
LevelSpawnLink* g_pLevelSpawnLink = nullptr;
LevelEntityLink* g_pLevelEntityLink = nullptr;
WeaponClockSource g_WeaponClock = &framework::GetTime;
SpawnClockSource g_SpawnClock = &framework::GetTime;
LevelRules g_CurrentLevelRules;
bool EditorModeFlag = true;
bool DebugCollisionDrawing = false;
GameVariableValues g_GameVariableValues;
const UpgradeSource* g_pUpgradeSource = nullptr;
CGameDefinitions* g_pGameDefinitions = nullptr;
CGameDefinitions* g_pSecondGameDefinitions = nullptr;
CEntityLibrary* g_pEntityLibrary = nullptr;
