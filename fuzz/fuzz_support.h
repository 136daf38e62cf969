#pragma once
// What several fuzz targets share: the game's message boxes and diagnostic output silenced,
// a private folder for the readers that only read from a path, and a null device.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/null/null_device.h"
#include "tests/support/temp_folder.h"

namespace fuzz {

std::span<const uint8_t> Input(const uint8_t* data, size_t size);

// Boxes and framework messages go nowhere, so that a run prints only the fuzzer's lines.
void SilenceOutputs();

// A temporary folder of this process, removed at its normal exit.
const testsupport::TempFolder& InputFolder();

// Writes the bytes to <folder>/<relative> ('/'-separated), replacing the previous input,
// and returns the file's path as the game names paths.
std::u16string WriteInputFile(std::string_view relative, std::span<const uint8_t> bytes);

// A 64 x 64 null device made on first use.
gfx::NullDevice& NullDevice();

}  // namespace fuzz
