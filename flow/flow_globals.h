#pragma once
// The game flow's globals: the base game, the editor pages and the game clocks.
#include <cstdint>
#include <string>
#include <vector>

#include "flow/editor_link/editor_page.h"
#include "flow/project/project_strings.h"
#include "game/game_globals.h"

class CBaseGame;
class EditorLink;
class CFrontEnd;
class FrontEndGame;
class CGame;
class FrontEndPages;
class LevelPlay;
class CHUD;
class CLevelMap;

extern CBaseGame* g_pBaseGame;
extern EditorPageTable g_EditorPages;
// The editor floor, handed over by the entry point; null while there is none.
extern EditorLink* g_pEditorLink;
// The HUD; null until the base game makes it.
extern CHUD* g_pHUD;

// Scaled seconds of the game clock; stops while IsTimerPaused.
extern float GameTime;
// Scaled seconds of every frame that ran the game part.
extern float AbsoluteTime;
extern bool IsTimerPaused;
// The master volume the player chose; the front end and game variables change it.
extern float UserVolume;
// Set by every game frame, and in editor mode while the level container is the current page.
extern bool LevelEditorCurrent;
// Whether the game frame runs the entities' collision checks; level preparation sets it when
// the level needs them.
extern bool LevelCollisionChecks;
// The whole factor by which the current level's up-scaling steps enlarge the picture.
extern int32_t PostProcessUpscale;
// From the base game's Initialise to its shutdown.
extern CFrontEnd* g_pFrontEnd;
// Set by the game state while it exists.
extern FrontEndGame* g_pFrontEndGame;

// The game state machine, and what it asks of the front end and of the level container; each
// null while it does not exist.
extern CGame* g_pGame;
extern FrontEndPages* g_pFrontEndPages;
extern LevelPlay* g_pLevelPlay;
// The music of the levels: the cue now playing, the cue at the last level change and the voice,
// each -1 for none; the preparation of a game puts them back.
extern int32_t LevelMusicCue;
extern int32_t CarriedLevelMusicCue;
extern int32_t LevelMusicVoice;
// Set when the mode becomes Playing; the preparation of a game clears it.
extern bool GameStarted;
// The level being played; null outside play and between a level's clean-up and the next.
extern CLevelMap* CurrentLevel;
// The project names the project list holds for CProject::Open (the editor's project browser
// fills it).
extern std::vector<std::u16string> g_ProjectList;
// The project file's string lists and the project's fonts.
extern ProjectStringTables g_ProjectStrings;

// Every global of the game flow and of the floors below it back to its first value, for a clean
// start and for tests between cases. Pointers become null without deleting what they point to:
// that belongs to whoever made it.
void ResetFlowGlobals();
