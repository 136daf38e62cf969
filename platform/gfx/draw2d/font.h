#pragma once
// A font made on a device: measures single lines of UTF-16 text and draws them through a
// sprite batch, its rendered glyphs kept in the pages of an atlas. Text is laid out from the
// rectangle's top-left corner and is not clipped to it.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/gfx/device/rect.h"
#include "platform/gfx/draw2d/font_face.h"
#include "platform/gfx/draw2d/glyph_atlas.h"
#include "platform/gfx/resources/ref_counted.h"
#include "platform/os/result_code.h"

namespace gfx {

class Device;
class Sprite;
class Texture;

// Text format flags.
constexpr uint32_t kTextSingleLine = 0x20;
constexpr uint32_t kTextNoClip = 0x100;
// Measures instead of drawing: the rectangle's right and bottom become those of the text.
constexpr uint32_t kTextCalcRect = 0x400;

constexpr int kFontFaceCapacity = 32;

// The width and the quality asked for are kept, but glyphs keep their own proportions and
// are always drawn antialiased.
struct FontDesc {
    int32_t height = 0;  // see FontFace::SetHeight; 0 takes an em of 12 pixels
    uint32_t width = 0;
    uint32_t weight = 0;
    uint32_t mipLevels = 1;
    bool italic = false;
    uint8_t charSet = 0;
    uint8_t outputPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char16_t faceName[kFontFaceCapacity] = {};
};

class Font final : public WithRefCount<RefCounted> {
public:
    const FontDesc& GetDesc() const { return m_desc; }
    // Renders these characters into the atlas now rather than when first drawn.
    os::Result PreloadCharacters(uint32_t first, uint32_t last);
    // count units of text (a negative count: up to the terminator) into an open batch of
    // sprite, or through the font's own batch when sprite is null. Returns the text's
    // height; 0 when nothing could be drawn.
    int32_t DrawText(Sprite* sprite, const char16_t* text, int32_t count, Rect* rect, uint32_t format,
                     uint32_t colour);

    os::Result OnLostDevice();
    os::Result OnResetDevice() { return os::S_OK; }

private:
    friend os::Result CreateFont(Device* device, const FontDesc& desc, Font** font);

    struct Glyph {
        GlyphAtlas::Place place;  // no page for a glyph without pixels
        int32_t left = 0;
        int32_t top = 0;
    };

    Font(Device& device, const FontDesc& desc, std::unique_ptr<FontFace> face);
    ~Font() override;

    const Glyph& GlyphOf(char32_t character);
    int32_t AdvanceOf(char32_t character);
    void DrawGlyphs(Sprite& sprite, const std::u32string& text, const Rect& rect, uint32_t colour);

    Device& m_device;
    FontDesc m_desc;
    std::unique_ptr<FontFace> m_face;
    GlyphAtlas m_atlas;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::unordered_map<char32_t, int32_t> m_advances;
    Sprite* m_ownSprite = nullptr;
};

// The face that matches desc's name, weight and italic flag, at its height; the font keeps
// the device by reference and must be released before it goes. E_FAIL when no face loads.
os::Result CreateFont(Device* device, const FontDesc& desc, Font** font);

}  // namespace gfx
