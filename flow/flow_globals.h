#pragma once
// The game flow's globals: the base game, editor mode, the editor pages and the game clocks.
#include <cstdint>

#include "flow/editor_page.h"
#include "game/game_globals.h"

class CBaseGame;
class CHUD;

extern CBaseGame* g_pBaseGame;
extern EditorPageTable g_EditorPages;
// The HUD; null until the base game makes it.
extern CHUD* g_pHUD;

// Scaled seconds of the game clock; stops while IsTimerPaused.
extern float GameTime;
// Scaled seconds of every frame that ran the game part.
extern float AbsoluteTime;
extern bool IsTimerPaused;
extern int32_t FrameCount;
// Frames left after a device destroy, loss or reset.
extern int32_t DeviceResetFrames;
// The master volume the player chose; the front end and game variables change it.
extern float UserVolume;
