#include "platform/os/executable.h"

#include <unistd.h>

#include "platform/os/text.h"

namespace os {

std::optional<std::string> ExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return std::nullopt;
        // A link that fills the buffer may have been cut: try again with more room.
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::optional<std::u16string> ProjectNameFromExecutable(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.rfind('.'));
    if (name.empty()) return std::nullopt;
    return Utf8ToUtf16(name);
}

}  // namespace os
