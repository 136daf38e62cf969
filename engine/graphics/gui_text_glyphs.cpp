// The glyph order of the GUI text and the bitmap font it is drawn from.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/gfx/draw2d/font_face.h"

namespace {

// "!" to "~", a second "x", 32 accented letters and signs, and one more letter.
constexpr std::u16string_view kGlyphOrder =
    u"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    u"x"
    u"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4\u00C5"
    u"\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00F8\u00A3\u00D8\u00D7\u0192"
    u"\u00E1";
static_assert(kGlyphOrder.size() == kGlyphOrderSize);

constexpr int32_t kAtlasSize = 256;
constexpr char16_t kAtlasName[] = u"__GUIGlyphs";

// White texels whose alpha is the glyphs' coverage, row by row; white where empty too, so no
// dark colour bleeds into a glyph's edge.
constexpr uint32_t kEmptyTexel = 0x00FFFFFFu;
struct Atlas {
    std::vector<uint32_t> texels = std::vector<uint32_t>(static_cast<size_t>(kAtlasSize) * kAtlasSize, kEmptyTexel);
    int32_t penX = 0;
    int32_t penY = 0;
    int32_t rowHeight = 0;
};

// Room for a cell of width x height at the pen, moving to the next row when the row is full.
bool MakeRoom(Atlas& atlas, int32_t width, int32_t height) {
    if (atlas.penX + width > kAtlasSize) {
        atlas.penX = 0;
        atlas.penY += atlas.rowHeight + 1;
        atlas.rowHeight = 0;
    }
    atlas.rowHeight = std::max(atlas.rowHeight, height);
    return width <= kAtlasSize && atlas.penY + height <= kAtlasSize;
}

// The ink at its bearing, moved left as far as needed to lie whole in the cell.
void PaintGlyph(Atlas& atlas, const gfx::GlyphImage& image, const GlyphRect& cell, int32_t ascent) {
    const int32_t cellWidth = cell.right - cell.left + 1;
    const int32_t inkLeft = std::clamp(image.left, 0, std::max(0, cellWidth - image.width));
    for (int32_t gy = 0; gy < image.height; ++gy) {
        for (int32_t gx = 0; gx < image.width; ++gx) {
            const int32_t x = cell.left + inkLeft + gx;
            const int32_t y = cell.top + ascent - image.top + gy;
            if (x < cell.left || x > cell.right || y < cell.top || y >= cell.bottom) continue;
            const uint32_t coverage = image.coverage[static_cast<size_t>(gy) * image.width + gx];
            atlas.texels[static_cast<size_t>(y) * kAtlasSize + x] = coverage << 24 | 0x00FFFFFFu;
        }
    }
}

// A cell per glyph, one advance less one texel wide ("_" a whole advance) and a line high,
// widened to hold the glyph's whole ink: text advances by the cell and one texel.
// Below the baseline to the deepest ink of the glyph order, at least the face's descent.
int32_t DeepestDescent(const gfx::FontFace& face) {
    int32_t descent = face.GetDescent();
    for (const char16_t character : kGlyphOrder) {
        gfx::GlyphImage image;
        if (face.RenderGlyph(character, &image)) descent = std::max(descent, image.height - image.top);
    }
    return descent;
}

bool LayOutGlyphs(gfx::FontFace& face, int32_t height, Atlas& atlas, GlyphRect (&table)[kGlyphTableSize]) {
    if (!face.SetHeight(height)) return false;
    const int32_t ascent = face.GetAscent();
    const int32_t cellHeight = ascent + DeepestDescent(face);
    for (size_t i = 0; i < kGlyphOrder.size(); ++i) {
        const char16_t character = kGlyphOrder[i];
        const int32_t advance = face.GetAdvance(character);
        gfx::GlyphImage image;
        const bool rendered = face.RenderGlyph(character, &image);
        const int32_t ink = rendered ? std::max(0, image.left) + image.width : 0;
        const int32_t width = std::max({1, character == u'_' ? advance : advance - 1, ink});
        if (!MakeRoom(atlas, width, cellHeight)) return false;
        table[i] = GlyphRect{atlas.penX, atlas.penX + width - 1, atlas.penY, atlas.penY + cellHeight};
        if (rendered) PaintGlyph(atlas, image, table[i], ascent);
        atlas.penX += width + 1;
    }
    atlas.penX = 0;
    atlas.penY += atlas.rowHeight + 1;
    atlas.rowHeight = 0;
    return true;
}

bool CopyToTexture(const Atlas& atlas, CTexture& texture) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    if (!texture.Lock(bits, pitch)) return false;
    for (int32_t y = 0; y < kAtlasSize; ++y) {
        std::memcpy(bits + static_cast<ptrdiff_t>(y) * pitch, atlas.texels.data() + static_cast<size_t>(y) * kAtlasSize,
                    static_cast<size_t>(kAtlasSize) * 4);
    }
    texture.Unlock();
    return true;
}

}  // namespace

int32_t GlyphIndex(char16_t character) {
    const size_t found = kGlyphOrder.find(character);
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

bool CDXGUIText::CreateGlyphs() {
    ReleaseGlyphs();
    const std::unique_ptr<gfx::FontFace> normal = gfx::FontFace::Open(kGUITextFace, kGUITextNormalWeight, false);
    const std::unique_ptr<gfx::FontFace> large = gfx::FontFace::Open(kGUITextFace, kGUITextLargeWeight, false);
    if (normal == nullptr || large == nullptr || g_pTextureManager == nullptr) return false;
    Atlas atlas;
    if (!LayOutGlyphs(*normal, kGUITextNormalHeight, atlas, NormalGlyphs) ||
        !LayOutGlyphs(*large, kGUITextLargeHeight, atlas, LargeGlyphs)) {
        return false;
    }
    CTexture* texture = g_pTextureManager->CreateTexture(kAtlasName, kAtlasSize, kAtlasSize, false, 32);
    if (texture == nullptr) return false;
    m_glyphTexture = texture;
    if (!CopyToTexture(atlas, *texture)) {
        ReleaseGlyphs();
        return false;
    }
    for (CSpriteFrame* frame : {&NormalFrame, &SecondFrame}) {
        frame->SetTexture(texture);
        frame->SetLayer(1);
    }
    return true;
}

void CDXGUIText::ReleaseGlyphs() {
    if (m_glyphTexture && g_pTextureManager) g_pTextureManager->ReleaseTexture(m_glyphTexture);
    m_glyphTexture = nullptr;
    NormalFrame.SetTexture(nullptr);
    SecondFrame.SetTexture(nullptr);
}
