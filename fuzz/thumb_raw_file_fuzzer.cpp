// A thumbnail cache of the project's textures folder, read as the toolkit reads it: counted, every
// record's header and picture read, looked up by name, then brought up to date by a scan, whose
// clean-up pass rewrites it. The folder holds one texture, "a.png", for the records to name.
#include <stdlib.h>

#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/thumb_raw_file.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnails.h"
#include "fuzz/fuzz_support.h"
#include "platform/framework/device_creation.h"
#include "tests/support/image_writer.h"

namespace {

// Runs once, at start-up. The 2 by 2 picture lands in the folder where each input's thumb.raw is
// written too, so a record that names a.png has an image file to match.
void WriteProjectTexture() {
    const std::vector<uint8_t> png =
        testsupport::EncodeImage(testsupport::ImageKind::Png, 2, 2, 4, testsupport::SolidPixels(2, 2, {1, 2, 3, 255}));
    fuzz::InputFolder().Write("project/Textures/a.png", std::string(png.begin(), png.end()));
}

// Leaves both pointers null, so the same pair can go into the next load. The texture is handed
// back to g_pTextureManager, which therefore has to exist for as long as a texture is held.
void Release(CSpriteFrame*& frame, CTexture*& texture) {
    delete frame;
    frame = nullptr;
    if (texture) g_pTextureManager->ReleaseTexture(texture);
    texture = nullptr;
}

void ReadEveryRecord(const std::u16string& path) {
    CThumbRawFile file;
    if (!file.Open(path, os::File::Mode::Read)) return;
    // Taken once for both loops, so headers and pictures are read over the same indices, 0 to
    // count - 1; a count of 0 skips both.
    const int32_t count = file.GetRecordCount(kThumbnailSize, kThumbnailSize);
    std::u16string name;
    uint64_t time = 0;
    for (int32_t i = 0; i < count; ++i) ReadThumbnailHeader(i, name, time, kThumbnailSize, kThumbnailSize, &file);
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        // The loop does not rely on the file staying open from one record to the next: a closed
        // one is opened again first, and if that fails the remaining records are skipped.
        if (!file.IsOpen() && !file.Open(path, os::File::Mode::Read)) return;
        LoadThumbnail(i, kThumbnailSize, kThumbnailSize, frame, texture, name, &file, kThumbnailTextures, 0);
        Release(frame, texture);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Has to be set before CreateDevice, since SDL reads the variable when its video side starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    fuzz::SilenceOutputs();
    if (framework::CreateDevice(0, true, 64, 64, {}, {}) != os::S_OK) abort();
    fuzz::SilenceOutputs();
    const testsupport::TempFolder& folder = fuzz::InputFolder();
    SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(), folder.Wide(u"program").c_str());
    WriteProjectTexture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("project/Textures/thumb.raw", fuzz::Input(data, size));
    // A new manager for each input, so textures loaded for one input are not still cached for the
    // next. It comes before the reads because Release needs it.
    g_pTextureManager = new CTextureManager;
    ReadEveryRecord(path);
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    GetThumbnail(kThumbnailTextures, u"a.png", frame, texture);
    Release(frame, texture);
    // Comes last because its clean-up pass rewrites thumb.raw; ReadEveryRecord has by then read
    // the bytes as they were given.
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
    return 0;
}
