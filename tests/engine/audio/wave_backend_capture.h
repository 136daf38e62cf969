#pragma once
// Playing through OpenAL Soft's wave backend in a child process of the test program, and
// reading back what reached the output file. OpenAL reads its drivers and settings once per
// process, at its first call, so the playing part runs in a fresh process (test_as_child.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/riff_file.h"
#include "platform/os/file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_as_child.h"

namespace zovk::test {

using Environment = std::vector<std::pair<std::string, std::string>>;

using testsupport::RunThisTestAsChild;

// Writes a configuration that sends 16-bit stereo at 44100 Hz to "played.wav" in the folder,
// and returns the variables that select it.
inline Environment WaveBackendEnvironment(const testsupport::TempFolder& folder) {
    const std::string output = (folder.Path() / "played.wav").string();
    folder.Write("openal.conf",
                 "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\n[wave]\nfile=" + output + "\n");
    return {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", (folder.Path() / "openal.conf").string()}};
}

// The left channel of a 16-bit stereo wave file.
inline std::vector<int16_t> LeftChannel(const std::u16string& path) {
    os::File file(path, os::File::Mode::Read);
    RiffChunk data;
    if (!file.IsOpen() || FindRiffChunk(file, "data", data) != RiffSearch::Found) return {};
    std::vector<uint8_t> bytes(data.size);
    file.Seek(data.dataOffset, os::File::Origin::Begin);
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    std::vector<int16_t> left;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) left.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return left;
}

// Where a loud signal starts and ends in the samples, and how often it crosses zero there;
// first is past last when nothing loud was played.
struct TonePlayed {
    size_t first = 0;
    size_t last = 0;
    int crossings = 0;
};

inline TonePlayed FindTone(const std::vector<int16_t>& left) {
    TonePlayed tone{left.size(), 0, 0};
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::abs(left[i]) < 1000) continue;
        tone.first = std::min(tone.first, i);
        tone.last = i;
    }
    for (size_t i = tone.first + 1; i <= tone.last; ++i) tone.crossings += (left[i - 1] < 0) != (left[i] < 0);
    return tone;
}

}  // namespace zovk::test
