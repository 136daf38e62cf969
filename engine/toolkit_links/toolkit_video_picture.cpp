// The video thumbnail's picture: the frame half-way through the clip, drawn as the one video player
// places it.
#include "engine/toolkit_links/toolkit_assets.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "platform/os/timing.h"

namespace {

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

void CToolkitAssets::DrawVideoPicture(const char16_t* fileName) {
    if (g_pVideoTexture != nullptr && fileName != nullptr) DrawMiddleFrame(*g_pVideoTexture, fileName);
}
