// The video maker: the frame half-way through the clip, drawn as the one video player places it.
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_makers.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_names.h"
#include "app/app_globals.h"
#include "app/video_texture.h"
#include "platform/os/timing.h"

namespace {

constexpr uint32_t kTransparentBlack = 0x00000000;
// About 310 ms for the kit's worker to decode the frame.
constexpr int kDecodeWaits = 31;
constexpr uint32_t kDecodeWaitMs = 10;

void DrawMiddleFrame(CVideoTexture& player, const char16_t* fileName) {
    player.Initialise();
    player.Open(fileName, false);
    player.Play();
    player.SeekToFrame(player.GetFrameCount() / 2);
    for (int wait = 0; wait < kDecodeWaits; ++wait) {
        os::Sleep(kDecodeWaitMs);
        const bool ready = player.IsFrameReady();
        player.Update();
        if (ready) break;
    }
    player.Draw();
    player.Close();
}

}  // namespace

bool MakeVideoThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                        CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record) {
    frame = nullptr;
    texture = nullptr;
    CThumbnailCanvas canvas(width, height);
    if (fileName == nullptr || !canvas.Begin(kTransparentBlack, true)) return false;
    if (g_pVideoTexture != nullptr) DrawMiddleFrame(*g_pVideoTexture, fileName);
    return canvas.Finish(TextureThumbnailName(number).c_str(), RecordNameOf(fileName), record, frame, texture);
}
