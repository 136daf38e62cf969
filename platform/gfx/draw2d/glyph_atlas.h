#pragma once
// The textures a font keeps its glyphs in: pages of white texels whose alpha is the glyphs'
// coverage, filled shelf by shelf, so that all the text of one font draws from one texture
// and goes to the device in one draw. A glyph too big for a page gets a page of its own.
#include <cstdint>
#include <vector>

#include "platform/gfx/device/rect.h"

namespace gfx {

class Device;
class Texture;
struct GlyphImage;

class GlyphAtlas {
public:
    static constexpr int32_t kPageEdge = 256;

    explicit GlyphAtlas(Device& device) : m_device(device) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Place {
        Texture* page = nullptr;  // held by the atlas; null when the glyph has no pixels
        Rect rect{};              // the glyph's texels in the page
    };
    // Copies the glyph's coverage into a page; no page when it is empty or no texture can be made.
    Place Add(const GlyphImage& image);

private:
    bool FitsOnShelf(int32_t width, int32_t height) const;
    Texture* MakePage(int32_t width, int32_t height);
    Place PlaceOnShelves(int32_t width, int32_t height);

    Device& m_device;
    std::vector<Texture*> m_pages;
    Texture* m_open = nullptr;  // the page being filled
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_shelfHeight = 0;
};

}  // namespace gfx
