#pragma once
// The game objects' global managers; each is null until the base game creates it.
#include <cstdint>

#include "game/systems/game_variables.h"
#include "game/level/level_rules.h"

class CCamera;
class CBehaviourManager;
class CEntityLibrary;
class CGameDefinitions;
class CEntityManager;
struct InputMap;
class CParticleDefManager;
class CParticleEmitterPool;
class CSoundBank;
class CSystemManager;
class CVariableList;
class EventLogLink;
class GameState;
class HudLink;
class LevelObjectLookup;
class LevelEntityLink;
class LevelLightLink;
class LevelSpawnLink;
class UpgradeSource;
class ParticleEmitter;

extern CEntityManager* g_pEntityManager;
extern CBehaviourManager* g_pBehaviourManager;
extern CSystemManager* g_pSystemManager;
extern CVariableList* g_pVariableList;
// The nodes and map elements of the current level; null while no level is current.
extern LevelObjectLookup* g_pCurrentLevelObjects;
// Where each control of the players comes from; the base game configures it.
extern InputMap g_InputMap;
// The input device the player chose: 0 keyboard and mouse, 1 joystick, 2 pad, 3 touch.
extern int32_t InputDevice;
// The game's bank, and a second one that the base game makes and nothing reads.
extern CSoundBank* g_pSoundBank;
extern CSoundBank* g_pSecondSoundBank;
// The project's particle definitions, and a second manager that the base game makes and
// nothing reads.
extern CParticleDefManager* g_pParticleDefManager;
extern CParticleDefManager* g_pSecondParticleDefManager;
// The emitter that the base game's effects pass draws, placed at start.
extern ParticleEmitter* g_pSharedParticleEmitter;
// The pooled emitters of the prepared level; null outside a level.
extern CParticleEmitterPool* g_pParticleEmitterPool;
// The game state, the event log and the game's camera; null while the game flow has none.
extern GameState* g_pGameState;
extern EventLogLink* g_pEventLog;
extern CCamera* g_pGameCamera;
// The HUD; null while the game flow has none.
extern HudLink* g_pHudLink;
// The level container, which takes the NPCs generators make; null while no level is prepared.
extern LevelSpawnLink* g_pLevelSpawnLink;
// The prepared level's entity list; null while no level is prepared.
extern LevelEntityLink* g_pLevelEntityLink;
// The game's light manager, which makes the lights of levels; null while there is none.
extern LevelLightLink* g_pLevelLightLink;
// The chamber clock of weapons in seconds: the framework's application time unless set.
using WeaponClockSource = double (*)();
extern WeaponClockSource g_WeaponClock;
// Seconds on the clock that generators time their spawns by: the frame clock, which the constant
// frame time steps, so that spawns keep to game time however fast the machine draws.
using SpawnClockSource = double (*)();
extern SpawnClockSource g_SpawnClock;
// The current level's rules; the defaults while no level is current.
extern LevelRules g_CurrentLevelRules;
// True when the program starts; the base game clears it before the first frame.
extern bool EditorModeFlag;
// Entities draw their collision models as they update; a debugging aid that nothing switches on.
extern bool DebugCollisionDrawing;
// The base game's frames so far; the game flow counts it up at the end of every frame.
extern int32_t FrameCounter;
// Frames left after a device destroy, loss or reset, which the game flow sets and counts down.
extern int32_t DeviceResetGuard;
// Where the game variables system's properties point.
extern GameVariableValues g_GameVariableValues;
// The game definitions' upgrades and player definitions; null while there are none.
extern const UpgradeSource* g_pUpgradeSource;
// The game definitions, and a second set that the base game makes and nothing reads.
extern CGameDefinitions* g_pGameDefinitions;
extern CGameDefinitions* g_pSecondGameDefinitions;
// The project's entity templates; null until the base game makes them.
extern CEntityLibrary* g_pEntityLibrary;

// Every global of the game objects and of the engine below them back to its first value, for a
// clean start and for tests between cases. Pointers become null without deleting what they
// point to: that belongs to whoever made it.
void ResetGameGlobals();
