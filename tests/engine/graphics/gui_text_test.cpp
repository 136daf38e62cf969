/*
 * Tests text drawn with a bitmap font: measuring, fitting to a width, drawing, the text queue and
 * the making of the font texture. The fixture fills the glyph tables by hand with small known
 * widths and shares a recording batch, so the drawing tests can read back positions, source
 * rectangles and colours. Whether anything is drawn depends on the globals for the current sprite
 * layer and space, which SetUp sets to suit the frames. The last two tests make their own
 * CDXGUIText from a real font face and read its texture back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/gfx/draw2d/font_face.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/graphics/recording_sprite.h"

namespace {

using zovk::test::RecordingSprite;

// Normal glyphs "a" 5, "_" 6 and "b" 5 wide; large ones twice as wide; drawn in the last
// sprite pass (layer 1, screen) into a recording batch.
class GUIText : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        Glyph(u'a', 0, 5);
        Glyph(u'_', 10, 6);
        Glyph(u'b', 20, 5);
        Glyph(u'|', 30, 3);
        Glyph(u'?', 40, 7);
        m_texture = g_pTextureManager->CreateTexture(u"glyphs", 64, 16, false, 32);
        for (CSpriteFrame* frame : {&m_text.NormalFrame, &m_text.SecondFrame}) {
            frame->SetTexture(m_texture);
            frame->SetLayer(1);
        }
        g_pSharedSprite = &m_batch;
        CurrentSpriteLayer = 1;
        CurrentSpriteSpace = kSpriteSpaceScreen;
    }
    void TearDown() override {
        // Both frames let go of the texture before it is released, and before the base class
        // deletes the manager that made it and checks that no texture is left alive.
        m_text.NormalFrame.SetTexture(nullptr);
        m_text.SecondFrame.SetTexture(nullptr);
        g_pTextureManager->ReleaseTexture(m_texture);
        GraphicsFixture::TearDown();
    }
    void Glyph(char16_t character, int32_t left, int32_t width) {
        // The right edge in the table is inclusive, hence the minus 1, while a drawn source
        // rectangle ends one past it: the normal "b" is 20 to 24 here and 20 to 25 in the batch.
        m_text.NormalGlyphs[GlyphIndex(character)] = GlyphRect{left, left + width - 1, 0, 12};
        m_text.LargeGlyphs[GlyphIndex(character)] = GlyphRect{left, left + 2 * width - 1, 0, 16};
    }

    CDXGUIText m_text;
    CTexture* m_texture = nullptr;
    RecordingSprite m_batch;
};

TEST_F(GUIText, GlyphsAdvanceByTheirWidthAndOneExceptTheUnderscore) {
    EXPECT_EQ(m_text.GetTextWidth(u"a_b", -1, false), 5 + 1 + 6 + 5 + 1);
    // The large glyphs are twice as wide, but the gap after each stays 1.
    EXPECT_EQ(m_text.GetTextWidth(u"a_b", -1, true), 10 + 1 + 12 + 10 + 1);
    EXPECT_EQ(m_text.GetTextWidth(u"a b", -1, false), 6 + 4 + 6) << "a space is 4";
    EXPECT_EQ(m_text.GetTextWidth(u"a\u00A1b", -1, false), 12) << "a character of the code page without a glyph is skipped";
    // The "?" is 7 wide plus the gap of 1. The surrogate pair below gives the same 8, where two
    // replacements would give 16.
    EXPECT_EQ(m_text.GetTextWidth(u"a\u4E2D", -1, false), 6 + 8) << "one the code page lacks becomes \"?\"";
    EXPECT_EQ(m_text.GetTextWidth(u"a\U0001F600", -1, false), 6 + 8) << "a surrogate pair is one character";
    // A count of 2 measures "a" and "_", 6 + 6. The -1 used above takes the whole string.
    EXPECT_EQ(m_text.GetTextWidth(u"a_b", 2, false), 12);
    EXPECT_EQ(m_text.GetTextWidth(u"a_b", 0, false), 0);
    EXPECT_EQ(m_text.GetTextWidth(nullptr, -1, false), 0);
}

TEST_F(GUIText, FittingWalksEitherWayUntilTheLimitIsReached) {
    const struct {
        // Start and end are places between characters, so going backwards from 4 reads the
        // character at index 3 first. The character that reaches the limit is still counted: with
        // limit 7 from 4, "a" gives 6, "b" makes it 12, and the walk ends at 2 with a width above
        // the limit.
        int32_t limit, start;
        bool forwards;
        int32_t end, width;
    } cases[] = {
        {10, 0, true, 2, 12},   // "a" (6) is short of 10, "_" (6) reaches it
        {100, 0, true, 4, 24},  // the whole of "a_ba"
        {7, 4, false, 2, 12},   // "a" then "b" from the end
        {1, 2, false, 1, 6},
        {100, 1, false, 0, 6},
        {0, 0, true, 0, 0},
        {10, 9, true, 4, 0},    // a start past the end is the end
    };
    for (const auto& c : cases) {
        // No case expects -1, so an end that is never written is caught.
        int32_t end = -1;
        EXPECT_EQ(m_text.FitCharacters(u"a_ba", c.limit, c.start, c.forwards, &end, false), c.width)
            << c.limit << " from " << c.start;
        EXPECT_EQ(end, c.end) << c.limit << " from " << c.start;
    }
}

TEST_F(GUIText, EachGlyphIsDrawnAtThePenFromItsTableRectangle) {
    EXPECT_EQ(m_text.DrawString(u"a b", 100.0f, 20.0f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 0), 16);
    ASSERT_EQ(m_batch.draws.size(), 2u);
    EXPECT_EQ(m_batch.draws[0].position.x, 100.0f);
    // The space moves the pen without drawing, so the two draws are 6 + 4 = 10 apart.
    EXPECT_EQ(m_batch.draws[1].position.x, 110.0f);
    EXPECT_EQ(m_batch.draws[1].source.left, 20);
    EXPECT_EQ(m_batch.draws[1].source.right, 25);
    EXPECT_EQ(m_batch.draws[1].source.bottom, 12);
    // The four colour arguments are red, green, blue and alpha, and are packed with alpha in the
    // top byte.
    EXPECT_EQ(m_batch.draws[0].colour, 0xFFFF0000u);

    m_batch.draws.clear();
    EXPECT_EQ(m_text.DrawString(u"b", 0.0f, 0.0f, 0.0f, 1, 1, 1, 1, kGUITextLarge | kGUITextSecondFrame), 11);
    ASSERT_EQ(m_batch.draws.size(), 1u);
    EXPECT_EQ(m_batch.draws[0].source.right, 30);
    EXPECT_EQ(m_text.SecondFrame.GetSourceRect().right, 30) << "the second frame drew it";

    m_batch.draws.clear();
    m_text.DrawCaret(7.0f, 8.0f, 0.0f, 1, 1, 1, 1);
    ASSERT_EQ(m_batch.draws.size(), 1u);
    // The table cell of "|" runs from 30 to 32. The caret leaves out its first column and so
    // starts at 31, and 33 is the exclusive right edge.
    EXPECT_EQ(m_batch.draws[0].source.left, 31);
    EXPECT_EQ(m_batch.draws[0].source.right, 33);

    CurrentSpriteLayer = 0;
    m_batch.draws.clear();
    EXPECT_EQ(m_text.DrawString(u"ab", 0.0f, 0.0f, 0.0f, 1, 1, 1, 1, 0), 12) << "measured all the same";
    EXPECT_TRUE(m_batch.draws.empty()) << "only in the pass of the frames' layer";
}

TEST_F(GUIText, RenderDrawsTheQueueAndTheLastPassEmptiesIt) {
    GUITextEntry& entry = m_text.Queue[0];
    // The whole field is filled, leaving no room for a terminator, so drawing has to stop at the
    // capacity by itself.
    std::fill(std::begin(entry.text), std::end(entry.text), u'a');
    entry.x = 3.0f;
    entry.r = entry.g = entry.b = entry.a = 1.0f;
    m_text.QueueCount = 1;
    // The world pass comes first and has to leave the entry in the queue for the screen pass.
    CurrentSpriteSpace = kSpriteSpaceWorld;
    m_text.Render();
    EXPECT_EQ(m_text.QueueCount, 1);
    CurrentSpriteSpace = kSpriteSpaceScreen;
    m_text.Render();
    // The batch is not cleared between the two passes, so this count also shows that the world
    // pass drew nothing.
    EXPECT_EQ(m_batch.draws.size(), static_cast<size_t>(kGUITextCapacity)) << "a text without terminator ends at its field";
    EXPECT_EQ(m_text.QueueCount, 0);
}

TEST_F(GUIText, TheBitmapFontIsRenderedFromARealFace) {
    CDXGUIText text;
    ASSERT_TRUE(text.CreateGlyphs());
    const GlyphRect& i = text.NormalGlyphs[GlyphIndex(u'i')];
    const GlyphRect& w = text.NormalGlyphs[GlyphIndex(u'W')];
    // Glyphs of one fixed width would fail here, so the widths must come from a proportional face.
    EXPECT_GT(w.right - w.left, 3 * (i.right - i.left));
    EXPECT_GT(text.GetTextWidth(u"Hello", -1, true), text.GetTextWidth(u"Hello", -1, false));
    EXPECT_EQ(text.NormalGlyphs[kGlyphOrderSize].right, 0) << "the entries past the glyph order stay empty";
    for (int32_t g = 0; g < kGlyphOrderSize; ++g) {
        for (const GlyphRect* table : {text.NormalGlyphs, text.LargeGlyphs}) {
            EXPECT_GE(table[g].right, table[g].left);
            // The right edge is inclusive and the bottom exclusive, so 255 and 256 are the limits
            // of the same 256 by 256 area.
            EXPECT_LE(table[g].right, 255);
            EXPECT_LE(table[g].bottom, 256);
        }
    }
    CTexture* texture = text.NormalFrame.GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(text.SecondFrame.GetTexture(), texture);
    EXPECT_EQ(text.NormalFrame.GetLayer(), 1);
    // Some texel of the "H" cell is covered, and its colour is white.
    const GlyphRect& h = text.NormalGlyphs[GlyphIndex(u'H')];
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    ASSERT_TRUE(texture->Lock(bits, pitch));
    uint32_t strongest = 0;
    for (int32_t y = h.top; y < h.bottom; ++y) {
        for (int32_t x = h.left; x <= h.right; ++x) {
            uint32_t texel = 0;
            // Rows lie pitch bytes apart, which may be more than the width times 4. Copying the
            // bytes avoids reading a uint32_t through a byte pointer.
            std::memcpy(&texel, bits + y * pitch + x * 4, 4);
            // Alpha is the top byte, so the greatest texel is among the most covered ones. All
            // bits set means full coverage and white.
            strongest = std::max(strongest, texel);
        }
    }
    texture->Unlock();
    EXPECT_EQ(strongest, 0xFFFFFFFFu);
    text.ReleaseGlyphs();
    EXPECT_EQ(texture->GetRefCount(), 0);
}

// The coverage of a glyph's cell in the font texture, summed.
uint64_t CellCoverage(const uint8_t* bits, int32_t pitch, const GlyphRect& cell) {
    uint64_t sum = 0;
    for (int32_t y = cell.top; y < cell.bottom; ++y) {
        // Byte 3 of each 4 byte texel is the alpha, which holds the coverage. The right column
        // belongs to the cell, the bottom row does not.
        for (int32_t x = cell.left; x <= cell.right; ++x) sum += bits[y * pitch + x * 4 + 3];
    }
    return sum;
}

TEST_F(GUIText, EveryGlyphKeepsItsWholeInkInItsCell) {
    CDXGUIText text;
    ASSERT_TRUE(text.CreateGlyphs());
    CTexture* texture = text.NormalFrame.GetTexture();
    ASSERT_NE(texture, nullptr);
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    ASSERT_TRUE(texture->Lock(bits, pitch));
    const struct {
        int32_t height;
        int32_t weight;
        const GlyphRect* table;
    } sizes[] = {{kGUITextNormalHeight, kGUITextNormalWeight, text.NormalGlyphs},
                 {kGUITextLargeHeight, kGUITextLargeWeight, text.LargeGlyphs}};
    for (const auto& size : sizes) {
        // The face is opened again with the weight and height of the table, so the expected ink is
        // worked out apart from the texture.
        const std::unique_ptr<gfx::FontFace> face = gfx::FontFace::Open(kGUITextFace, size.weight, false);
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(face->SetHeight(size.height));
        // A cell lower than ascent plus descent would cut off the tails of letters such as "g" and
        // "y".
        EXPECT_GE(size.table[0].bottom - size.table[0].top, face->GetAscent() + face->GetDescent());
        for (char16_t c : {u'l', u'i', u't', u'a', u'C', u'M', u'W', u'A', u'g', u'y', u'_'}) {
            gfx::GlyphImage image;
            ASSERT_TRUE(face->RenderGlyph(c, &image));
            uint64_t ink = 0;
            for (uint8_t coverage : image.coverage) ink += coverage;
            // A smaller sum would mean that the cell cuts the glyph off, a larger one that ink of
            // a neighbour runs into it.
            EXPECT_EQ(CellCoverage(bits, pitch, size.table[GlyphIndex(c)]), ink)
                << "'" << static_cast<char>(c) << "' at height " << size.height;
        }
    }
    texture->Unlock();
    text.ReleaseGlyphs();
}

}  // namespace
