#pragma once
// What was wrong in a damaged X file and at which byte of it (as inflated, for the compressed
// forms).
#include <cstddef>
#include <string>

namespace gfx {

struct XFileDamage {
    std::string what;
    size_t at = 0;
};

}  // namespace gfx
