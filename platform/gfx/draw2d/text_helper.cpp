/*
 * Draws text lines through a font at a position that steps down by a fixed height, batching them
 * in a sprite, if there is one, between Begin and End.
 */
#include "platform/gfx/draw2d/text_helper.h"

#include <algorithm>

#include "platform/gfx/draw2d/font.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/math/math_matrix.h"

namespace gfx {

namespace {

// Adding a half rounds to the nearest: 0.5 becomes 128, and 1 becomes 255, so a channel never
// spills into its neighbour when shifted.
uint32_t PackChannel(float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

TextHelper::TextHelper(Font* font, Sprite* sprite, int32_t lineHeight)
    : m_font(font), m_sprite(sprite), m_lineHeight(lineHeight) {}

os::Result TextHelper::Begin() {
    if (m_sprite == nullptr) return os::S_OK;
    return m_sprite->Begin(kSpriteAlphaBlend | kSpriteSortTexture);
}

os::Result TextHelper::End() {
    if (m_sprite == nullptr) return os::S_OK;
    return m_sprite->End();
}

void TextHelper::SetInsertionPos(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

void TextHelper::SetForegroundColor(const ColourValue& colour) {
    m_colour = PackChannel(colour.a) << 24 | PackChannel(colour.r) << 16 | PackChannel(colour.g) << 8 |
               PackChannel(colour.b);
}

os::Result TextHelper::DrawTextLine(const char16_t* text) {
    if (m_font == nullptr) return os::E_FAIL;
    if (m_sprite) {
        // Set again for each line, so a scaling or translation changed between lines takes effect
        // on the next.
        m_sprite->SetTransform(MatrixMultiply(MatrixScaling(m_scaling.x, m_scaling.y, m_scaling.z),
                                              MatrixTranslation(m_translation.x, m_translation.y, m_translation.z)));
    }
    Rect rect{m_x, m_y, 0, 0};
    const int32_t drawn = m_font->DrawText(m_sprite, text, -1, &rect, kTextNoClip, m_colour);
    // Moves down even when nothing was drawn, so that later lines keep their places.
    m_y += m_lineHeight;
    return drawn > 0 ? os::S_OK : os::E_FAIL;
}

}  // namespace gfx
