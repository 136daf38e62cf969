/*
 * Both calls report success without moving the file's position.
 */
#include "game/systems/line.h"

bool Line::Save(CBinaryWriter&) const { return true; }

bool Line::Load(CBinaryReader&) { return true; }
