/*
 * Packs glyph images into textures and writes their coverage as alpha. Add finds a place, on the
 * shelves or on a page of its own, and WriteTexels then fills it. Shelves run left to right, and a
 * new one starts below the tallest glyph of the last. When a glyph fits neither way a new page is
 * opened, and the earlier ones stay in m_pages until the atlas goes.
 */
#include "platform/gfx/draw2d/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/font_face.h"
#include "platform/gfx/resources/texture.h"

namespace gfx {

namespace {

// A transparent texel between glyphs, so that a scaled or turned glyph samples no neighbour.
constexpr int32_t kGap = 1;
// White with no alpha, so that filtering across a glyph's edge fades the alpha and leaves the
// colour white.
constexpr uint32_t kClearTexel = 0x00FFFFFFu;

bool WriteTexels(Texture& page, const Rect& rect, const GlyphImage& image) {
    LockedRect locked;
    if (os::Failed(page.LockRect(0, &locked, 0))) return false;
    for (int32_t y = 0; y < image.height; ++y) {
        auto* row = static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(rect.top + y) * locked.pitch;
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t coverage = image.coverage[static_cast<size_t>(y) * image.width + x];
            // Coverage goes into the top byte: 0x80 becomes 0x80FFFFFF.
            const uint32_t texel = coverage << 24 | kClearTexel;
            std::memcpy(row + static_cast<ptrdiff_t>(rect.left + x) * 4, &texel, 4);
        }
    }
    page.UnlockRect(0);
    return true;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    for (Texture* page : m_pages) page->Release();
}

Texture* GlyphAtlas::MakePage(int32_t width, int32_t height) {
    Texture* page = nullptr;
    if (os::Failed(m_device.CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0,
                                          Format::A8R8G8B8, Pool::Managed, &page))) {
        return nullptr;
    }
    LockedRect locked;
    if (os::Failed(page->LockRect(0, &locked, 0))) {
        page->Release();
        return nullptr;
    }
    for (int32_t y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(y) * locked.pitch);
        // The gaps between glyphs are not written again, so they have to be cleared here.
        std::fill(row, row + width, kClearTexel);
    }
    page->UnlockRect(0);
    // The page joins the list last, so a page that could not be cleared is released above and not
    // again by the destructor.
    m_pages.push_back(page);
    return page;
}

bool GlyphAtlas::FitsOnShelf(int32_t width, int32_t height) const {
    return m_open != nullptr && m_x + width <= kPageEdge && m_y + height <= kPageEdge;
}

GlyphAtlas::Place GlyphAtlas::PlaceOnShelves(int32_t width, int32_t height) {
    // After two glyphs 100 wide m_x is 202, so one 60 wide would end at 262, past 256, and starts
    // a new shelf.
    if (m_open != nullptr && m_x + width > kPageEdge) {
        m_x = 0;
        m_y += m_shelfHeight + kGap;
        m_shelfHeight = 0;
    }
    if (!FitsOnShelf(width, height)) {
        m_open = MakePage(kPageEdge, kPageEdge);
        // The shelf is reset even when no page was made; m_open is then null and the next glyph
        // tries again.
        m_x = m_y = m_shelfHeight = 0;
        if (m_open == nullptr) return {};
    }
    const Place place{m_open, Rect{m_x, m_y, m_x + width, m_y + height}};
    m_x += width + kGap;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return place;
}

GlyphAtlas::Place GlyphAtlas::Add(const GlyphImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    Place place;
    if (image.width > kPageEdge || image.height > kPageEdge) {
        // An own page leaves m_open alone, so the shelves go on where they were.
        place = Place{MakePage(image.width, image.height), Rect{0, 0, image.width, image.height}};
    } else {
        place = PlaceOnShelves(image.width, image.height);
    }
    if (place.page == nullptr || !WriteTexels(*place.page, place.rect, image)) return {};
    return place;
}

}  // namespace gfx
