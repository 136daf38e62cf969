#pragma once
// The classes that the game's system manager makes for each system type.
#include "game/systems/system_manager.h"

SystemKindTable GameSystemKinds();
