#pragma once
// The steps every thumbnail maker shares: a render target of the thumbnail's size that the
// picture is drawn into inside a scene, the device's own target bound again afterwards; the
// pixels read back into a new texture of the texture manager with a new sprite frame showing
// it; and the picture's record appended to a cache when one is given.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/graphics/render_target.h"

class CSpriteFrame;
class CTexture;
class CThumbRawFile;

// Where a maker appends the record of its picture.
struct ThumbnailRecordTarget {
    CThumbRawFile* file = nullptr;
    // The source file's last-write time, a FILETIME.
    uint64_t fileTime = 0;
};

class CThumbnailCanvas {
public:
    CThumbnailCanvas(int32_t width, int32_t height) : m_width(width), m_height(height) {}
    // Binds the device's target again if End was not called.
    ~CThumbnailCanvas();
    CThumbnailCanvas(const CThumbnailCanvas&) = delete;
    CThumbnailCanvas& operator=(const CThumbnailCanvas&) = delete;

    // Binds the target and opens a scene cleared to the colour (packed ARGB), depth 1 and stencil
    // 0; with sprites, the shared sprite batch too. The sprite pass becomes layer 1 in screen
    // space until End. False, with nothing bound, when no target can be made.
    bool Begin(uint32_t clearColour, bool sprites);
    // Closes the scene and the batch and binds the device's target again.
    void End();
    // The picture as a new texture of that name (width x height, 32 bits) and a new frame showing
    // all of it on layer 1 in screen space, both the caller's; with a record target, the picture's
    // record appended under the name (cut to 127 characters). False, with nothing made or
    // written, when the pixels cannot be read back or the texture cannot be made or locked.
    bool Finish(const char16_t* textureName, std::u16string_view recordName, const ThumbnailRecordTarget* record,
                CSpriteFrame*& frame, CTexture*& texture);
    // A maker's whole course: Begin, the picture drawn, End and Finish. False, with nothing made,
    // when any of them fails.
    bool Make(uint32_t clearColour, bool sprites, const std::function<void()>& draw, const char16_t* textureName,
              std::u16string_view recordName, const ThumbnailRecordTarget* record, CSpriteFrame*& frame,
              CTexture*& texture);

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

private:
    int32_t m_width;
    int32_t m_height;
    CRenderTarget m_target;
    bool m_begun = false;
    int32_t m_savedLayer = 0;
    int32_t m_savedSpace = 0;
};
