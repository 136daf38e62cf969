/*
 * Writes text or bytes to a file in one go, replacing what was there.
 */
#include "tools/sample-project/output_file.h"

#include <fstream>
#include <stdexcept>

namespace sample {

void WriteOutputFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WriteOutputFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so the check after it also catches a late failure.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace sample
