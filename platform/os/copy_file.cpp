/*
 * Resolves both paths and copies the file, reporting failure through the result: the error_code
 * overload returns false where the other would throw a filesystem error.
 */
#include "platform/os/copy_file.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/os/native_path.h"

namespace os {

bool CopyFileOver(std::u16string_view from, std::u16string_view to) {
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    if (source.empty() || target.empty()) return false;
    std::error_code error;
    return std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace os
