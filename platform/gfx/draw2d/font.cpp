/*
 * Lays out a line of UTF-16 text as glyph images in a sprite batch, or just measures it. DrawText
 * decodes the text to code points, then either sums their advances or walks a pen along the
 * baseline, drawing the glyphs from the atlas. Two caches, filled on demand, hold a character's
 * atlas place and its advance, so measuring renders no glyphs and repeated characters do not go
 * back to the face.
 */
#include "platform/gfx/draw2d/font.h"

#include <string>

#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/sprite.h"

namespace gfx {

namespace {

// A lone surrogate stands for itself, as it would be drawn by a missing-glyph box.
std::u32string DecodeUtf16(const char16_t* text, int32_t count) {
    std::u32string out;
    if (text == nullptr) return out;
    const size_t length = count < 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(count);
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        if (high && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // The high unit gives the upper ten bits and the low unit the lower ten: D83D DE00
            // becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

}  // namespace

Font::Font(Device& device, const FontDesc& desc, std::unique_ptr<FontFace> face)
    : m_device(device), m_desc(desc), m_face(std::move(face)), m_atlas(device) {}

Font::~Font() { ReleaseAndClear(m_ownSprite); }

os::Result Font::PreloadCharacters(uint32_t first, uint32_t last) {
    // The counter has 64 bits so that the loop ends when last is 0xFFFFFFFF, where a 32-bit one
    // would wrap to 0.
    for (uint64_t character = first; character <= last; ++character) GlyphOf(static_cast<char32_t>(character));
    return os::S_OK;
}

const Font::Glyph& Font::GlyphOf(char32_t character) {
    const auto found = m_glyphs.find(character);
    if (found != m_glyphs.end()) return found->second;
    Glyph glyph;
    GlyphImage image;
    if (m_face->RenderGlyph(character, &image)) {
        glyph.place = m_atlas.Add(image);
        glyph.left = image.left;
        glyph.top = image.top;
    }
    // A character that fails to render is stored too, without a page, so it is not tried again.
    // The reference outlives later insertions, as an unordered_map does not move its elements.
    return m_glyphs.emplace(character, glyph).first->second;
}

int32_t Font::AdvanceOf(char32_t character) {
    const auto found = m_advances.find(character);
    if (found != m_advances.end()) return found->second;
    return m_advances.emplace(character, m_face->GetAdvance(character)).first->second;
}

void Font::DrawGlyphs(Sprite& sprite, const std::u32string& text, const Rect& rect, uint32_t colour) {
    float pen = static_cast<float>(rect.left);
    const float baseline = static_cast<float>(rect.top + m_face->GetAscent());
    for (char32_t character : text) {
        const Glyph& glyph = GlyphOf(character);
        if (glyph.place.page) {
            // The glyph's top counts upwards while screen y grows downwards: with the baseline at
            // 20 and a top of 9, the image starts at row 11.
            const Vec3 position{pen + static_cast<float>(glyph.left), baseline - static_cast<float>(glyph.top), 0.0f};
            sprite.Draw(glyph.place.page, &glyph.place.rect, nullptr, &position, colour);
        }
        pen += static_cast<float>(AdvanceOf(character));
    }
}

int32_t Font::DrawText(Sprite* sprite, const char16_t* text, int32_t count, Rect* rect, uint32_t format,
                       uint32_t colour) {
    if (rect == nullptr) return 0;
    const std::u32string characters = DecodeUtf16(text, count);
    const int32_t height = m_face->GetAscent() + m_face->GetDescent();
    // Measuring returns before a sprite is needed, so it works without an open batch.
    if ((format & kTextCalcRect) != 0) {
        int32_t width = 0;
        for (char32_t character : characters) width += AdvanceOf(character);
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    if (sprite) {
        DrawGlyphs(*sprite, characters, *rect, colour);
        return height;
    }
    if (m_ownSprite == nullptr && os::Failed(m_device.CreateSprite(&m_ownSprite))) return 0;
    if (os::Failed(m_ownSprite->Begin(kSpriteAlphaBlend))) return 0;
    DrawGlyphs(*m_ownSprite, characters, *rect, colour);
    // The own batch draws in End, so a failure there is reported as 0.
    return os::Succeeded(m_ownSprite->End()) ? height : 0;
}

os::Result Font::OnLostDevice() {
    if (m_ownSprite) m_ownSprite->OnLostDevice();
    return os::S_OK;
}

os::Result CreateFont(Device* device, const FontDesc& desc, Font** font) {
    if (device == nullptr || font == nullptr) return os::D3DERR_INVALIDCALL;
    FontDesc kept = desc;
    // The name is read up to its terminator when the face is opened, so a full array has to end in
    // one.
    kept.faceName[kFontFaceCapacity - 1] = u'\0';
    std::unique_ptr<FontFace> face =
        FontFace::Open(kept.faceName, static_cast<int32_t>(kept.weight), kept.italic);
    if (face == nullptr || !face->SetHeight(kept.height == 0 ? -12 : kept.height)) return os::E_FAIL;
    *font = new Font(*device, kept, std::move(face));
    return os::S_OK;
}

}  // namespace gfx
