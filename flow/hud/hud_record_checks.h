#pragma once
// Values of a HUD file's records that no authoring tool writes, told in the damage log with the
// file, the record and the byte; the reader keeps them as read, as the format says.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/vector2.h"
#include "basics/vector3.h"
#include "game/entities/property_ref.h"

class CSprite;

// The sprite a record names, as made (null when it could not be).
void CheckHudSprite(CBinaryReader& in, int32_t group, int32_t spriteId, const CSprite* sprite);
// Sprite formats run from -1 to 12; text formats may be any number up to 12.
void CheckSpriteFormat(CBinaryReader& in, int32_t format);
void CheckTextFormat(CBinaryReader& in, int32_t format);
void CheckCentred(CBinaryReader& in, uint8_t centred);
// A position in percent of the screen.
void CheckPercentPosition(CBinaryReader& in, const CVector3& position);
void CheckScale(CBinaryReader& in, const CVector2& scale);
// A value that is shown: a property index of 0 or more, or a property name to find it by.
void CheckShownValue(CBinaryReader& in, const PropertyRef& value);
// A font face as read: its stored count (refused outside 0 to units - 1) and the name, which
// must be one a font can have.
void CheckFontFace(CBinaryReader& in, int32_t count, int32_t units, const char16_t* face);
// A property name that the lookup did not find.
void CheckPropertyName(CBinaryReader& in, const PropertyRef& value, const char16_t* name);
