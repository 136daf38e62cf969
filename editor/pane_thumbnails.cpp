/*
 * Shows thumbnails of files and sprites in an image control, or empties the control. Both
 * thumbnail functions let a maker fill in a frame and a texture, then pass them to ShowAndRelease,
 * which gives up both. If the maker fails, the image is not touched.
 */
#include "editor/pane_thumbnails.h"

#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/sprite_frame.h"
#include "Halvorn/Hvn/hvngfx/texture_manager.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_image.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_makers.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnails.h"

namespace {

constexpr int32_t kThumbnailSize = 64;

// The image keeps a copy with a texture reference of its own; ours goes back.
void ShowAndRelease(CDXImage* image, CSpriteFrame* frame, CTexture* texture) {
    // Must come first, as the frame and the texture reference are given up right after it.
    if (frame) image->SetImage(frame, true);
    delete frame;
    if (texture && g_pTextureManager) g_pTextureManager->ReleaseTexture(texture);
}

}  // namespace

void ShowFileThumbnail(CDXImage* image, int32_t type, const char16_t* fileName) {
    // Tested before anything is made, because ShowAndRelease uses the image without a test.
    if (!image || !fileName) return;
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    if (GetThumbnail(type, fileName, frame, texture)) ShowAndRelease(image, frame, texture);
}

void ShowSpriteThumbnail(CDXImage* image, int32_t group, int32_t spriteId) {
    if (!image) return;
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    if (MakeSpriteThumbnail(group, spriteId, kThumbnailSize, kThumbnailSize, frame, texture)) {
        ShowAndRelease(image, frame, texture);
    }
}

void EmptyImage(CDXImage* image) {
    if (image) image->SetImage(nullptr, false);
}
