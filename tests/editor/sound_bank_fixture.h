#pragma once
// A sound bank of one sound and one cue, written apart from the level-map writers, whose
// sound record shares the bank writer's name.
#include <cstdint>
#include <filesystem>
#include <string>

namespace zovk::test {

void WriteOneCueBank(const std::filesystem::path& folder, const std::string& fileName, int32_t cueId,
                     const std::u16string& cueName);

}  // namespace zovk::test
