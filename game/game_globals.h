#pragma once
// The game objects' global managers; each is null until the base game creates it.

class CEntityManager;
struct InputMap;
class CSoundBank;
class CSystemManager;
class CVariableList;
class LevelObjectLookup;

extern CEntityManager* g_pEntityManager;
extern CSystemManager* g_pSystemManager;
extern CVariableList* g_pVariableList;
// The nodes and map elements of the current level; null while no level is current.
extern LevelObjectLookup* g_pCurrentLevelObjects;
// The game's input map, which the base game keeps; null until it has one.
extern InputMap* g_pInputMap;
// The game's bank, and a second one that the base game makes and nothing reads.
extern CSoundBank* g_pSoundBank;
extern CSoundBank* g_pSecondSoundBank;
