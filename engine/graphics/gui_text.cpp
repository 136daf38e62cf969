/*
 * Draws and measures text with the glyph tables that CreateGlyphs fills, so that has to succeed
 * first. Text passes through ToCodePageText, and both drawing and measuring take their steps from
 * Advance, which keeps widths and drawn positions in agreement. Drawing reuses two sprite frames,
 * setting colour, position and source before each glyph is rendered. Render feeds the queued
 * entries to DrawString.
 */
#include "engine/graphics/gui_text.h"

#include <algorithm>
#include <string>

#include "basics/error_context.h"
#include "engine/graphics/code_page_text.h"
#include "engine/graphics/graphics_globals.h"

ZOVK_TRACE_SOURCE("guitext");

namespace {

constexpr int32_t kSpaceAdvance = 4;

}  // namespace

int32_t CDXGUIText::Advance(char16_t character, bool large) const {
    if (character == u' ') return kSpaceAdvance;
    const int32_t index = GlyphIndex(character);
    if (index < 0) return 0;
    const GlyphRect& glyph = (large ? LargeGlyphs : NormalGlyphs)[index];
    // The right column is included: columns 10 to 15 are 6 wide and advance 7, with one texel as
    // the gap. "_" goes without the gap, so a run of them joins into a line.
    const int32_t width = glyph.right - glyph.left + 1;
    return character == u'_' ? width : width + 1;
}

int32_t CDXGUIText::DrawString(const char16_t* text, float x, float y, float z, float r, float g, float b, float a,
                               uint16_t flags) {
    CSpriteFrame& frame = (flags & kGUITextSecondFrame) ? SecondFrame : NormalFrame;
    const GlyphRect* table = (flags & kGUITextLarge) ? LargeGlyphs : NormalGlyphs;
    frame.SetColour(r, g, b, a);
    int32_t offset = 0;
    for (char16_t character : ToCodePageText(text)) {
        const int32_t index = GlyphIndex(character);
        if (index >= 0) {
            const GlyphRect& glyph = table[index];
            frame.SetPosition(x + static_cast<float>(offset), y, z, kSpriteSpaceScreen);
            // The table's right column is inclusive while the source rectangle ends one past it;
            // bottom is already exclusive.
            frame.SetSourceRect(glyph.left, glyph.right + 1, glyph.top, glyph.bottom);
            offset += Advance(character, (flags & kGUITextLarge) != 0);
            frame.Render(false);
        } else {
            offset += Advance(character, (flags & kGUITextLarge) != 0);
        }
    }
    return offset;
}

int32_t CDXGUIText::GetTextWidth(const char16_t* text, int32_t n, bool large) const {
    const std::u16string characters = ToCodePageText(text);
    // n counts converted characters, so a surrogate pair, now one "?", counts once.
    const size_t count = n < 0 ? characters.size() : std::min(characters.size(), static_cast<size_t>(n));
    int32_t width = 0;
    for (size_t i = 0; i < count; ++i) width += Advance(characters[i], large);
    return width;
}

int32_t CDXGUIText::FitCharacters(const char16_t* text, int32_t widthLimit, int32_t start, bool forwards, int32_t* end,
                                  bool large) const {
    const std::u16string characters = ToCodePageText(text);
    const auto length = static_cast<int32_t>(characters.size());
    int32_t position = std::clamp(start, 0, length);
    int32_t width = 0;
    // The width is tested before a character is added, so the one that reaches the limit is
    // included and the result may exceed it: with advances of 7 and a limit of 10, two characters
    // are taken and 14 is returned. A limit of 0 takes none.
    if (forwards) {
        while (position < length && width < widthLimit) width += Advance(characters[static_cast<size_t>(position++)], large);
    } else {
        while (position > 0 && width < widthLimit) width += Advance(characters[static_cast<size_t>(--position)], large);
    }
    if (end) *end = position;
    return width;
}

int32_t CDXGUIText::GetLineHeight(bool large) const {
    // The first glyph can stand for the table because LayOutGlyphs gives its cells one height;
    // before the tables are filled this is 0.
    const GlyphRect& glyph = (large ? LargeGlyphs : NormalGlyphs)[0];
    return glyph.bottom - glyph.top;
}

void CDXGUIText::DrawCaret(float x, float y, float z, float r, float g, float b, float a) {
    // "|" is in the glyph order, so the index cannot be -1.
    const GlyphRect& glyph = NormalGlyphs[GlyphIndex(u'|')];
    NormalFrame.SetColour(r, g, b, a);
    NormalFrame.SetPosition(x, y, z, kSpriteSpaceScreen);
    // Starting at left + 1 drops the cell's first column.
    NormalFrame.SetSourceRect(glyph.left + 1, glyph.right + 1, glyph.top, glyph.bottom);
    NormalFrame.Render(false);
}

void CDXGUIText::Render() {
    ZOVK_TRY("CDXGUIText::Render");
    // Holds the loop within the queue array whatever QueueCount says.
    const int32_t count = std::clamp(QueueCount, 0, kGUITextQueueCapacity);
    for (int32_t i = 0; i < count; ++i) {
        const GUITextEntry& entry = Queue[i];
        // The entry's text field need not hold a terminator.
        const std::u16string text(entry.text, std::find(entry.text, entry.text + kGUITextCapacity, u'\0'));
        DrawString(text.c_str(), entry.x, entry.y, entry.z, entry.r, entry.g, entry.b, entry.a, entry.flags);
    }
    // Earlier passes leave the queue in place, because a sprite frame draws only in the pass of
    // its own layer and space and the entries must last until that one.
    if (CurrentSpriteLayer == 1 && CurrentSpriteSpace == kSpriteSpaceScreen) QueueCount = 0;
    ZOVK_END_TRY();
}
