/*
 * Draws a picture into an offscreen target and turns it into a texture, a sprite frame and, if
 * wanted, a cache record. Begin binds the target and replaces the global sprite layer and space;
 * End restores both, and Finish calls End before it reads the pixels back. Make runs the whole
 * sequence around a drawing callback. The global sprite state is shared with other drawing, so
 * each successful Begin has to be matched by an End, which the destructor supplies if need be.
 */
#include "engine/gui/thumbnail_canvas.h"

#include <cstring>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/thumb_raw_file.h"

namespace {

constexpr int32_t kThumbnailLayer = 1;
constexpr int32_t kThumbnailBitsPerPixel = 32;

// Takes one byte of the packed colour as 0 to 1: 0x80 becomes 128 / 255, about 0.502.
float Channel(uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; }

// Row by row, whatever the texture's pitch.
bool CopyIntoTexture(CTexture& texture, const std::vector<uint8_t>& pixels, size_t rowBytes, size_t rows) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    if (!texture.Lock(bits, pitch)) return false;
    for (size_t row = 0; row < rows; ++row) {
        std::memcpy(bits + row * static_cast<size_t>(pitch), pixels.data() + row * rowBytes, rowBytes);
    }
    // The texture is still locked on success; Finish unlocks it.
    return true;
}

}  // namespace

CThumbnailCanvas::~CThumbnailCanvas() { End(); }

bool CThumbnailCanvas::Begin(uint32_t clearColour, bool sprites) {
    // A second Begin would save the thumbnail's own layer and space over the caller's, and End
    // could not restore them.
    if (m_begun) return false;
    // The channels go in as red, green, blue, alpha, from bits 16, 8, 0 and 24 of the ARGB value.
    if (!m_target.Begin(m_width, m_height, true, sprites, Channel(clearColour, 16), Channel(clearColour, 8),
                        Channel(clearColour, 0), Channel(clearColour, 24))) {
        return false;
    }
    m_begun = true;
    m_savedLayer = CurrentSpriteLayer;
    m_savedSpace = CurrentSpriteSpace;
    CurrentSpriteLayer = kThumbnailLayer;
    CurrentSpriteSpace = kSpriteSpaceScreen;
    return true;
}

void CThumbnailCanvas::End() {
    // Makes repeated calls harmless: Finish and the destructor both call End, and only the first
    // after a Begin acts.
    if (!m_begun) return;
    m_target.End();
    CurrentSpriteLayer = m_savedLayer;
    CurrentSpriteSpace = m_savedSpace;
    m_begun = false;
}

bool CThumbnailCanvas::Finish(const char16_t* textureName, std::u16string_view recordName,
                              const ThumbnailRecordTarget* record, CSpriteFrame*& frame, CTexture*& texture) {
    // Cleared before anything can fail, so a false result leaves both null.
    frame = nullptr;
    texture = nullptr;
    End();
    std::vector<uint8_t> pixels;
    if (g_pTextureManager == nullptr || !m_target.ReadBack(pixels)) return false;
    CTexture* made = g_pTextureManager->CreateTexture(textureName, m_width, m_height, false, kThumbnailBitsPerPixel);
    if (made == nullptr) return false;
    const size_t rowBytes = static_cast<size_t>(m_width) * 4;
    // The copy writes m_height rows of m_width pixels, so a texture of other dimensions is
    // released instead of being written out of bounds.
    if (made->GetWidth() != static_cast<uint32_t>(m_width) || made->GetHeight() != static_cast<uint32_t>(m_height) ||
        !CopyIntoTexture(*made, pixels, rowBytes, static_cast<size_t>(m_height))) {
        g_pTextureManager->ReleaseTexture(made);
        return false;
    }
    if (record != nullptr && record->file != nullptr) {
        // The result is not checked: a record that cannot be written costs only the cache entry,
        // and the caller still gets the picture.
        record->file->AppendRecord(recordName, record->fileTime, pixels, m_width, m_height);
    }
    made->Unlock();
    frame = new CSpriteFrame;
    frame->SetTexture(made);
    frame->SetSourceRect(0, m_width, 0, m_height);
    frame->SetPosition(0.0f, 0.0f, 0.0f, kSpriteSpaceScreen);
    frame->SetLayer(kThumbnailLayer);
    texture = made;
    return true;
}

bool CThumbnailCanvas::Make(uint32_t clearColour, bool sprites, const std::function<void()>& draw,
                            const char16_t* textureName, std::u16string_view recordName,
                            const ThumbnailRecordTarget* record, CSpriteFrame*& frame, CTexture*& texture) {
    frame = nullptr;
    texture = nullptr;
    // The callback runs only with the target bound; if Begin fails it is not called at all.
    if (!Begin(clearColour, sprites)) return false;
    draw();
    return Finish(textureName, recordName, record, frame, texture);
}
