// The makers whose picture is a texture drawn as a sprite: a texture file and a sprite's frame.
#include <algorithm>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/thumbnail_makers.h"
#include "engine/gui/thumbnail_names.h"
#include "platform/gfx/draw2d/sprite.h"

namespace {

// Zero alpha, so the part of the canvas that a fitted picture leaves uncovered stays transparent.
constexpr uint32_t kTransparentBlack = 0x00000000;

// The rectangle of the texture with its top-left corner at the canvas's, shrunk by the same
// factor on both axes to fit, never enlarged.
void DrawFitted(CTexture* texture, const gfx::Rect& source, const CThumbnailCanvas& canvas) {
    const auto width = static_cast<float>(gfx::RectWidth(source));
    const auto height = static_cast<float>(gfx::RectHeight(source));
    // An empty or inverted rectangle draws nothing, which also keeps the divisions below off zero.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    // The tighter axis decides: 512 by 256 on a 128 by 128 canvas gives the smaller of 0.25 and
    // 0.5, so the picture becomes 128 by 64. The 1.0 keeps a small picture at its own size.
    const float scale = std::min({1.0f, static_cast<float>(canvas.GetWidth()) / width,
                                  static_cast<float>(canvas.GetHeight()) / height});
    CSpriteFrame picture;
    picture.SetTexture(texture);
    picture.SetSourceRect(source.left, source.right, source.top, source.bottom);
    // Scaled to 0.25 about its centre, a picture 512 wide would start at 192, so the position set
    // below moves it left by 512 * 0.5 * 0.75 = 192 to bring the corner back to 0.
    picture.SetScale(scale, scale);
    // A screen frame is scaled about its centre.
    picture.SetPosition(-width * 0.5f * (1.0f - scale), -height * 0.5f * (1.0f - scale), 0.0f, kSpriteSpaceScreen);
    picture.SetLayer(1);
    picture.Render(false);
}

}  // namespace

bool MakeTextureThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                          CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record) {
    // Both outputs are cleared before the first return, so a caller does not keep stale pointers
    // after a failure.
    frame = nullptr;
    texture = nullptr;
    if (fileName == nullptr) return false;
    CTexture* loaded = g_pTextureManager ? g_pTextureManager->CreateFromFile(fileName, false, false) : nullptr;
    CThumbnailCanvas canvas(width, height);
    // A file that did not load still goes through Make with nothing drawn, and the result is then
    // whatever Make reports.
    const bool made = canvas.Make(
        kTransparentBlack, true,
        [&] {
            if (loaded == nullptr) return;
            DrawFitted(loaded, {0, 0, static_cast<int32_t>(loaded->GetWidth()), static_cast<int32_t>(loaded->GetHeight())},
                       canvas);
        },
        TextureThumbnailName(number).c_str(), RecordNameOf(fileName), record, frame, texture);
    // Drawn by the batch at the canvas's end, so kept until then.
    if (loaded != nullptr) g_pTextureManager->ReleaseTexture(loaded);
    // Reached with the loaded texture already given back; the thumbnail lives on in the frame and
    // texture outputs.
    return made;
}

bool MakeSpriteThumbnail(int32_t group, int32_t spriteId, int32_t width, int32_t height, CSpriteFrame*& frame,
                         CTexture*& texture) {
    frame = nullptr;
    texture = nullptr;
    // The thumbnail shows the sprite's frame number 1, whatever other frames the sprite has.
    const SpriteFrameRecord* first = g_pSpriteManager ? g_pSpriteManager->FindFrameRecord(group, spriteId, 1) : nullptr;
    const CSpriteLibraryGroup* library = g_pSpriteManager ? g_pSpriteManager->GetLibraryGroup(group) : nullptr;
    // The order matters: the pointers are tested before they are read, and a negative index is
    // refused before the cast would turn it into a huge one.
    if (first == nullptr || library == nullptr || first->textureIndex < 0 ||
        static_cast<size_t>(first->textureIndex) >= library->textures.size() ||
        library->textures[static_cast<size_t>(first->textureIndex)] == nullptr) {
        return false;
    }
    // Borrowed from the library group, so unlike the texture loaded from a file it is not released
    // here.
    CTexture* sheet = library->textures[static_cast<size_t>(first->textureIndex)];
    CThumbnailCanvas canvas(width, height);
    // The record holds a corner and a size, while the source rectangle wants edges: a 16 by 16
    // frame at 64, 32 becomes 64, 32, 80, 48.
    return canvas.Make(
        kTransparentBlack, true,
        [&] { DrawFitted(sheet, {first->x, first->y, first->x + first->width, first->y + first->height}, canvas); },
        SpriteThumbnailName(spriteId, group).c_str(), {}, nullptr, frame, texture);
}
