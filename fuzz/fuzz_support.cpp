/*
 * Gives the fuzz targets their common surroundings. WriteInputFile turns a span of bytes into a
 * file that path-based loaders can open, going through InputFolder for the place. The folder and
 * the null device are function-local statics, so they are made on the first call and then shared
 * by all later inputs of the process.
 */
#include "fuzz/fuzz_support.h"

#include <string>

#include "platform/framework/framework_log.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"

namespace fuzz {

std::span<const uint8_t> Input(const uint8_t* data, size_t size) { return {data, size}; }

void SilenceOutputs() {
    os::SetMessageBoxSink([](std::u16string_view, std::u16string_view, os::MessageBoxIcon) {});
    framework::SetLogSink(nullptr);
}

const testsupport::TempFolder& InputFolder() {
    static const testsupport::TempFolder folder;
    return folder;
}

std::u16string WriteInputFile(std::string_view relative, std::span<const uint8_t> bytes) {
    InputFolder().Write(std::string(relative), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::u16string windowsPath = os::Utf8ToUtf16(relative);
    // The file is written under the '/' form, and the returned path uses backslashes: "a/b.dat"
    // becomes "a\b.dat".
    for (char16_t& c : windowsPath) {
        if (c == u'/') c = u'\\';
    }
    return InputFolder().Wide(windowsPath);
}

gfx::NullDevice& NullDevice() {
    static gfx::NullDevice device = [] {
        gfx::PresentParameters parameters;
        parameters.backBufferWidth = 64;
        parameters.backBufferHeight = 64;
        parameters.backBufferFormat = gfx::Format::X8R8G8B8;
        return gfx::NullDevice(gfx::Caps{}, parameters);
    }();
    return device;
}

}  // namespace fuzz
