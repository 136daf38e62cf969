#pragma once
// The fonts of the HUD, the front end and the frame statistics, made on demand and shared by
// face, size and weight: slots numbered from 0, a slot with an empty name being free.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/os/result_code.h"

namespace gfx {
class Device;
class Font;
}  // namespace gfx

// Fonts are made at point sizes of 0 to this. It lies far beyond the texts a game shows (a title
// of 150 points on a screen three times as wide as the game's design is 450) and short of glyphs
// that would take the memory of many screens: a size out of a damaged file is held to it.
constexpr int32_t kLargestFontPointSize = 512;

// The point size held within 0 to kLargestFontPointSize.
int32_t BoundFontPointSize(int32_t pointSize);

// The first slot of that face (ignoring case), point size and weight; otherwise a free or
// new slot gets a font made at 96 dots per inch. The italic and ClearType flags do not
// take part in the match. The size is bounded first (BoundFontPointSize). Sets FontLineHeight
// to size + size / 4. -1 when no font can be made.
int32_t FindOrCreateFont(const char16_t* faceName, int32_t pointSize, bool italic, int32_t weight, bool clearType);
// Of one line of text; 0 for an index outside the cache or a slot without a font.
int32_t GetFontTextWidth(const char16_t* text, int32_t font);
// Lets go of the slot's font; its name, size and weight stay.
void ReleaseFont(int32_t font);

int32_t GetFontCount();
struct CachedFontRecord {
    std::u16string faceName;
    int32_t pointSize;
    int32_t weight;
};
// What the slot was made of, also after its font was let go; nothing outside the cache or
// for a free slot.
std::optional<CachedFontRecord> GetFontRecord(int32_t font);
// Null outside the cache or for a slot without a font.
gfx::Font* GetCachedFont(int32_t font);

// The device callbacks. Creation empties the cache and puts in slot 0 (free) and slot 1,
// "Arial" 15 pixels high and bold, listed as size 12 and weight 700.
os::Result CreateDefaultFonts(gfx::Device& device);
void ResetFonts();
void LoseFonts();
// Releases every font and empties every slot.
void DestroyFonts();
