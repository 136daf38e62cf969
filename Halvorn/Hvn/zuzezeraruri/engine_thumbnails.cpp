// The makers whose picture the engine above the toolkit draws: models and videos.
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_makers.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_names.h"
#include "Halvorn/Hvn/zuzezeraruri/toolkit_asset_link.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"

namespace {

constexpr uint32_t kDarkGrey = 0xFF404040;
constexpr uint32_t kTransparentBlack = 0x00000000;

}  // namespace

bool MakeModelThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                        CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record) {
    frame = nullptr;
    texture = nullptr;
    CThumbnailCanvas canvas(width, height);
    if (fileName == nullptr || !canvas.Begin(kDarkGrey, false)) return false;
    // The picture's own shape, so that a model is not squeezed into a square as the screen's would.
    if (g_pToolkitAssetLink) g_pToolkitAssetLink->DrawModelPicture(fileName, static_cast<float>(width) / static_cast<float>(height));
    return canvas.Finish(ModelThumbnailName(number).c_str(), RecordNameOf(fileName), record, frame, texture);
}

bool MakeVideoThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                        CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record) {
    frame = nullptr;
    texture = nullptr;
    CThumbnailCanvas canvas(width, height);
    if (fileName == nullptr || !canvas.Begin(kTransparentBlack, true)) return false;
    if (g_pToolkitAssetLink) g_pToolkitAssetLink->DrawVideoPicture(fileName);
    return canvas.Finish(TextureThumbnailName(number).c_str(), RecordNameOf(fileName), record, frame, texture);
}
