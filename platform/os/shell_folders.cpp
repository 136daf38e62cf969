/*
 * Finds the user's desktop folder and lists the folders inside a given one. The desktop path
 * starts from the home folder, which also locates the configuration file that may name another
 * place. Listing is separate and keeps no state: each entry carries its native path, which can be
 * passed back in to go one level deeper.
 */
#include "platform/os/shell_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/os/case_fold.h"
#include "platform/os/text.h"

namespace os {

namespace {

constexpr std::string_view kDesktopKey = "XDG_DESKTOP_DIR=";
constexpr std::string_view kHomePrefix = "$HOME";

std::string HomeFolder() {
    // An unset, empty or relative HOME is passed over for the password database's entry.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return {};
}

std::string ConfigFolder(const std::string& home) {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') return config;
    return home + "/.config";
}

// The quoted value of the line, backslash escapes undone; nothing when it is not quoted.
std::optional<std::string> QuotedValue(std::string_view text) {
    if (text.size() < 2 || text.front() != '"') return std::nullopt;
    std::string value;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') return value;
        // A backslash makes the next character literal, so an escaped quote does not end the
        // value.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        value.push_back(text[i]);
    }
    return std::nullopt;
}

// The file allows only "$HOME/..." and absolute paths.
std::optional<std::string> DesktopFromUserDirs(const std::string& home) {
    // A file that cannot be opened yields no lines, and so no result.
    std::ifstream file(ConfigFolder(home) + "/user-dirs.dirs");
    std::string line;
    std::optional<std::string> found;
    while (std::getline(file, line)) {
        const std::string_view text(line);
        if (!text.starts_with(kDesktopKey)) continue;
        const std::optional<std::string> value = QuotedValue(text.substr(kDesktopKey.size()));
        if (!value) continue;
        // The character after the prefix is checked so that "$HOMER/x" is not taken for "$HOME".
        if (value->starts_with(kHomePrefix) && (value->size() == kHomePrefix.size() || (*value)[kHomePrefix.size()] == '/')) {
            // With home "/home/u", "$HOME/Desk" gives "/home/u/Desk". Reading goes on, so the last
            // usable line wins.
            found = home + value->substr(kHomePrefix.size());
        } else if (value->starts_with('/')) {
            found = *value;
        }
    }
    return found;
}

bool ComesFirst(const ShellFolder& a, const ShellFolder& b) {
    const std::u16string lowerA = ToLowerSimple(a.displayName);
    const std::u16string lowerB = ToLowerSimple(b.displayName);
    // Names that differ only in case fall back to an exact comparison, which keeps their order the
    // same from one listing to the next.
    return lowerA != lowerB ? lowerA < lowerB : a.displayName < b.displayName;
}

}  // namespace

std::string DesktopFolderPath() {
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return DesktopFromUserDirs(home).value_or(home + "/Desktop");
}

std::optional<std::vector<ShellFolder>> ListShellFolders(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    std::vector<ShellFolder> folders;
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A link that leads nowhere is no folder, and no reason to stop.
        std::error_code unreadable;
        // The check follows links, so a link to a folder is listed too.
        if (name.starts_with('.') || !it->is_directory(unreadable)) continue;
        folders.push_back({Utf8ToUtf16(name), it->path().string()});
    }
    // A failure partway through drops the folders gathered so far, so a partial list is not
    // mistaken for a full one.
    if (error) return std::nullopt;
    std::sort(folders.begin(), folders.end(), ComesFirst);
    return folders;
}

}  // namespace os
