#pragma once
// The GUI toolkit's text: drawn glyph by glyph from a bitmap font through sprite frames, at
// once, inside the sprite pass that is open. Text is taken in the 8-bit code page; a
// character outside the glyph order is skipped and a space advances 4 pixels.
#include <cstdint>

#include "engine/graphics/sprite_frame.h"

class CTexture;

constexpr int32_t kGlyphTableSize = 143;
constexpr int32_t kGlyphOrderSize = 128;
constexpr int32_t kGUITextQueueCapacity = 64;
constexpr int32_t kGUITextCapacity = 128;

// The bitmap font's face, with the em in pixels and the weight of each glyph table. The large
// glyphs are the normal ones in bold: a title drawn 15 pixels down a 28-pixel title bar must
// end above the tab strip under it.
inline constexpr char16_t kGUITextFace[] = u"Liberation Sans Narrow";
constexpr int32_t kGUITextNormalHeight = -11;
constexpr int32_t kGUITextNormalWeight = 400;
constexpr int32_t kGUITextLargeHeight = -11;
constexpr int32_t kGUITextLargeWeight = 700;

// DrawString flags.
constexpr uint16_t kGUITextLarge = 0x1;
constexpr uint16_t kGUITextSecondFrame = 0x2;

// Texels of the font texture, left and right columns both included, bottom excluded.
struct GlyphRect {
    int32_t left, right, top, bottom;
};

struct GUITextEntry {
    char16_t text[kGUITextCapacity];
    float x, y, z;
    float r, g, b, a;
    uint16_t flags;
};

// The position of a character in the glyph order, or -1.
int32_t GlyphIndex(char16_t character);

class CDXGUIText {
public:
    CDXGUIText() = default;
    ~CDXGUIText() { ReleaseGlyphs(); }
    CDXGUIText(const CDXGUIText&) = delete;
    CDXGUIText& operator=(const CDXGUIText&) = delete;

    // Returns the width drawn.
    int32_t DrawString(const char16_t* text, float x, float y, float z, float r, float g, float b, float a,
                       uint16_t flags);
    // Of the first n characters; all of them when n is negative.
    int32_t GetTextWidth(const char16_t* text, int32_t n, bool large) const;
    // Walks from start forwards, or backwards, adding advances until the width reaches the
    // limit; the position reached goes to end. Returns the width.
    int32_t FitCharacters(const char16_t* text, int32_t widthLimit, int32_t start, bool forwards, int32_t* end,
                          bool large) const;
    // The height of the table's glyph cells, from the top of the ascent to the bottom of the descent.
    int32_t GetLineHeight(bool large) const;
    // The "|" glyph of the normal table, one texel narrower.
    void DrawCaret(float x, float y, float z, float r, float g, float b, float a);
    // Draws the queued entries; the last sprite pass of a frame (layer 1, screen) empties the queue.
    void Render();

    // The bitmap font: a texture of the glyph order rendered from the face at two sizes,
    // given to both frames (in layer 1), with both tables filled. Needs the device and the
    // texture manager.
    bool CreateGlyphs();
    void ReleaseGlyphs();

    int32_t Spare = 0;
    CSpriteFrame NormalFrame;
    GlyphRect NormalGlyphs[kGlyphTableSize] = {};
    GlyphRect LargeGlyphs[kGlyphTableSize] = {};
    CSpriteFrame SecondFrame;
    GUITextEntry Queue[kGUITextQueueCapacity] = {};
    int32_t QueueCount = 0;

private:
    int32_t Advance(char16_t character, bool large) const;

    CTexture* m_glyphTexture = nullptr;
};
