/*
 * Puts thumbnails of models and sprites into image controls. A thumbnail arrives as a frame and a
 * texture that the caller must give back, so both paths end in ShowAndRelease.
 */
#include "editor/thumbnail_image.h"

#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/sprite_frame.h"
#include "Halvorn/Hvn/hvngfx/texture_manager.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_image.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_folders.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_makers.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnails.h"

namespace {

constexpr int32_t kThumbnailSize = 64;

// The image holds a copy with a reference of its own, so the picture made for it goes back.
void ShowAndRelease(CDXImage* image, CSpriteFrame* frame, CTexture* texture) {
    // Has to come before the delete, as the image takes its copy from the frame.
    if (image && frame) image->SetImage(frame, false);
    delete frame;
    if (texture && g_pTextureManager) g_pTextureManager->ReleaseTexture(texture);
}

}  // namespace

void ClearImage(CDXImage* image) {
    if (image) image->SetImage(nullptr, false);
}

// When no thumbnail can be had the image keeps what it showed; call ClearImage first where that
// would mislead.
void ShowModelThumbnail(CDXImage* image, const char16_t* fileName) {
    if (!image || !fileName) return;
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    if (GetThumbnail(kThumbnailModels, fileName, frame, texture)) ShowAndRelease(image, frame, texture);
}

void ShowSpriteThumbnail(CDXImage* image, int32_t group, int32_t spriteId) {
    // Checked first so that no thumbnail is made with nowhere to show it.
    if (!image) return;
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    if (MakeSpriteThumbnail(group, spriteId, kThumbnailSize, kThumbnailSize, frame, texture)) {
        ShowAndRelease(image, frame, texture);
    }
}
