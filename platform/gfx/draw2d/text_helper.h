#pragma once
// Lines of text drawn one under another with a font and a sprite batch: an insertion point
// that moves down by the line height after each line, a colour, and a scaling and
// translation that the batch applies to the text.
#include <cstdint>

#include "platform/gfx/device/light.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/os/result_code.h"

namespace gfx {

class Font;
class Sprite;

class TextHelper {
public:
    // Neither is owned; a null sprite draws each line through the font's own batch.
    TextHelper(Font* font, Sprite* sprite, int32_t lineHeight);

    // Opens and closes the sprite's batch (alpha-blended) around the lines.
    os::Result Begin();
    os::Result End();

    void SetInsertionPos(int32_t x, int32_t y);
    // Each channel clamped to 0..1 and packed ARGB.
    void SetForegroundColor(const ColourValue& colour);
    void SetTranslation(const Vec3& translation) { m_translation = translation; }
    void SetScaling(const Vec3& scaling) { m_scaling = scaling; }

    // E_FAIL without a font.
    os::Result DrawTextLine(const char16_t* text);

private:
    Font* m_font;
    Sprite* m_sprite;
    int32_t m_lineHeight;
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint32_t m_colour = 0xFFFFFFFF;
    Vec3 m_translation{0.0f, 0.0f, 0.0f};
    Vec3 m_scaling{1.0f, 1.0f, 1.0f};
};

}  // namespace gfx
