#pragma once
// The point size of a font record of the HUD or front-end file.
#include <cstdint>

class CBinaryReader;

// The size read, held within the fonts' bounds (BoundFontPointSize); a size outside them, which
// the authoring tool never writes, is told to the file's damage log.
int32_t ReadFontPointSize(CBinaryReader& in);
