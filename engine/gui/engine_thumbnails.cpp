// The makers whose picture the engine above the toolkit draws: models and videos.
#include "engine/gui/gui_globals.h"
#include "engine/gui/thumbnail_makers.h"
#include "engine/gui/thumbnail_names.h"
#include "engine/gui/toolkit_asset_link.h"

namespace {

constexpr uint32_t kDarkGrey = 0xFF404040;
constexpr uint32_t kTransparentBlack = 0x00000000;

}  // namespace

bool MakeModelThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                        CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record) {
    frame = nullptr;
    texture = nullptr;
    if (fileName == nullptr) return false;
    CThumbnailCanvas canvas(width, height);
    return canvas.Make(
        kDarkGrey, false,
        [&] {
            // The picture's own shape, so that a model is not squeezed into a square as the screen's would.
            const float aspect = static_cast<float>(width) / static_cast<float>(height);
            if (g_pToolkitAssetLink) g_pToolkitAssetLink->DrawModelPicture(fileName, aspect);
        },
        ModelThumbnailName(number).c_str(), RecordNameOf(fileName), record, frame, texture);
}

bool MakeVideoThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                        CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record) {
    frame = nullptr;
    texture = nullptr;
    if (fileName == nullptr) return false;
    CThumbnailCanvas canvas(width, height);
    return canvas.Make(
        kTransparentBlack, true, [&] { if (g_pToolkitAssetLink) g_pToolkitAssetLink->DrawVideoPicture(fileName); },
        TextureThumbnailName(number).c_str(), RecordNameOf(fileName), record, frame, texture);
}
