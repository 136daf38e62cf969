#pragma once
// Writes one generated file; a file that cannot be written fails the whole run.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace sample {

// Throws std::runtime_error naming the path when the file cannot be written whole.
void WriteOutputFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void WriteOutputFile(const std::filesystem::path& path, std::string_view text);

}  // namespace sample
