#pragma once
// The classes that the game's entity manager makes for each entity kind.
#include "game/entities/entity_manager.h"

EntityKindTable GameEntityKinds();
