#pragma once
// Files that the game rewrites whole (its high scores, its saved game): the new content goes to
// a fresh file in the same folder, is synced and then renamed over the old one, so a crash or a
// failure at any point leaves either the old file whole or the new one, never a part.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace os {

// The system calls of a replacement, which tests stand in for to fail at any point.
class ReplaceSteps {
public:
    virtual ~ReplaceSteps() = default;
    // Up to size bytes into the open file; the count written, or -1.
    virtual long Write(int fd, const uint8_t* data, size_t size);
    virtual bool Sync(int fd);
    virtual bool Rename(const char* from, const char* to);
};

// The file at the (Windows-style) path holds exactly the bytes; false, with the old file as it
// was and no temporary file left, when any step fails.
bool ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes);
bool ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes, ReplaceSteps& steps);

// The temporary file of a replacement is the target's name and six letters or digits beside
// it ("scores.hst.a8Zq0c"). A process killed between writing one and renaming it leaves it
// behind: these remove the regular files of that pattern beside the target, and only those.
// Nobody else may be replacing the file meanwhile. The count removed.
size_t RemoveUnfinishedReplacements(std::u16string_view path);
size_t RemoveUnfinishedReplacementsOf(const std::string& nativeTarget);

}  // namespace os
