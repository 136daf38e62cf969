#pragma once
// The desktop's folder tree as the shell shows it: the user's desktop folder, named by the XDG
// user directories, and the folders inside each folder, one level at a time. Folders are named
// by native paths; their icons are not given.
#include <optional>
#include <string>
#include <vector>

namespace os {

struct ShellFolder {
    std::u16string displayName;
    // Native, for listing its own folders in turn.
    std::string path;
};

// XDG_DESKTOP_DIR of "user-dirs.dirs" in $XDG_CONFIG_HOME (else ~/.config), with "$HOME" put
// in; "$HOME/Desktop" when the file does not name it. Empty without a home folder.
std::string DesktopFolderPath();

// The folders directly inside the folder, hidden ones (a leading '.') left out, ordered by
// name ignoring case. Nothing when the folder cannot be listed (gone, not a folder, refused).
std::optional<std::vector<ShellFolder>> ListShellFolders(const std::string& folder);

}  // namespace os
