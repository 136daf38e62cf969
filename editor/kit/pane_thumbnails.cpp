/*
 * Fetches a thumbnail as a frame and a texture, shows it in a pane's image and gives both back at
 * once. The file and sprite paths differ only in where the picture comes from and share the same
 * release step.
 */
#include "editor/kit/pane_thumbnails.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/thumbnail_makers.h"
#include "engine/gui/thumbnails.h"

namespace {

constexpr int32_t kThumbnailSize = 64;

// The image keeps a copy with a texture reference of its own; ours goes back.
void ShowAndRelease(CDXImage* image, CSpriteFrame* frame, CTexture* texture) {
    // The image is used unchecked here, since both callers have already ruled out null.
    if (frame) image->SetImage(frame, true);
    // The frame goes before the texture reference is given back; deleting a null frame does
    // nothing.
    delete frame;
    if (texture && g_pTextureManager) g_pTextureManager->ReleaseTexture(texture);
}

}  // namespace

void ShowFileThumbnail(CDXImage* image, int32_t type, const char16_t* fileName) {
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
