#pragma once
// Files that the game rewrites whole (its high scores, its saved game, its settings): the new
// content goes to a fresh file in the same folder, is synced and then renamed over the old one,
// so a crash or a failure at any point leaves either the old file whole or the new one, never a
// part. Every replacement holds its folder's FolderLock from the temporary file to the rename.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/os/folder_lock.h"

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

// What a replacement came to: true when the file holds the new bytes; else the system's error
// number of the step that failed, and its text ("No space left on device").
struct Replacement {
    int error = 0;
    explicit operator bool() const { return error == 0; }
    std::string Reason() const;
};

// The file at the (Windows-style) path holds exactly the bytes; false, with the old file as it
// was and no temporary file left, when any step fails.
Replacement ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes);
Replacement ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes, ReplaceSteps& steps);
// For a caller that holds the target folder's lock already, to read, change and write under it.
Replacement ReplaceFileHoldingLock(const FolderLock& held, const std::string& nativeTarget,
                                   std::span<const uint8_t> bytes);

// The temporary file of a replacement is the target's name, this program's mark and six random
// letters or digits ("scores.hst.zovk-unfinished-a8Zq0c"), a name no person gives a file. A
// process killed between writing one and renaming it leaves it behind: these remove the regular
// files of that pattern beside the target, and only those. While another process holds the
// folder's lock (it is writing one), nothing is removed. The count removed.
size_t RemoveUnfinishedReplacements(std::u16string_view path);
size_t RemoveUnfinishedReplacementsOf(const std::string& nativeTarget);

// The temporary file's name before its random part, for a target name.
std::string UnfinishedReplacementPrefix(const std::string& targetName);

}  // namespace os
