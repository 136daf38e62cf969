#pragma once
// A bus fault at an address that no data file's mapping holds, for tests of who handles it.
#include <filesystem>

namespace testsupport {

// Maps the file at path by hand, cuts it and reads past the cut; exits with 20 or 21 when the
// file cannot be made or mapped, with 22 when the read did not fault.
[[noreturn]] void FaultOutsideTheMappings(const std::filesystem::path& path);

}  // namespace testsupport
