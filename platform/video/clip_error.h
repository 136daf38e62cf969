#pragma once
// What the kit throws when a clip cannot be opened.
#include <stdexcept>

namespace video {

class ClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace video
