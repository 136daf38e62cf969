#include "platform/os/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/os/case_fold.h"
#include "platform/os/replace_file.h"
#include "platform/os/text.h"

namespace os {

namespace {

constexpr std::string_view kStoreFileName = "registry.txt";
constexpr std::string_view kDwordType = "dword:";
constexpr std::string_view kStringType = "sz:";

// One line of the store; the value keeps its type prefix, so a line of a type this build
// does not know survives a rewrite.
struct Entry {
    std::string name;
    std::string typedValue;
};

std::optional<std::string> AbsoluteEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // The base-directory rules ignore relative folders.
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> RootFolder(RegistryRoot root) {
    if (root == RegistryRoot::CurrentUser) {
        if (auto config = AbsoluteEnvironment("XDG_CONFIG_HOME")) return config;
        if (auto home = AbsoluteEnvironment("HOME")) return *home + "/.config";
        return std::nullopt;
    }
    if (auto dirs = AbsoluteEnvironment("XDG_CONFIG_DIRS")) return dirs->substr(0, dirs->find(':'));
    return std::string("/etc/xdg");
}

bool SameName(std::string_view a, std::string_view b) {
    return ToLowerSimple(Utf8ToUtf16(a)) == ToLowerSimple(Utf8ToUtf16(b));
}

bool StorableName(std::string_view name) {
    return !name.empty() && name.find_first_of("=\n\r") == std::string_view::npos;
}

std::vector<std::string_view> KeyComponents(std::string_view keyPath) {
    std::vector<std::string_view> components;
    size_t pos = 0;
    while (pos <= keyPath.size()) {
        const size_t end = std::min(keyPath.find('\\', pos), keyPath.size());
        if (end > pos) components.push_back(keyPath.substr(pos, end - pos));
        pos = end + 1;
    }
    return components;
}

bool SafeComponent(std::string_view component) {
    constexpr std::string_view kForbidden("/\0", 2);
    return component != "." && component != ".." && component.find_first_of(kForbidden) == std::string_view::npos;
}

std::string StoreFile(const std::string& folder) { return folder + "/" + std::string(kStoreFileName); }

std::vector<Entry> ReadEntries(const std::string& folder) {
    std::vector<Entry> entries;
    std::ifstream in(StoreFile(folder), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        entries.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return entries;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool WriteEntriesAtomically(const std::string& folder, const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries) text += entry.name + "=" + entry.typedValue + "\n";
    const std::string target = StoreFile(folder);
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

// Holds the key's folder locked, so two processes updating values at once do not lose
// each other's changes.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) Release();
        }
    }
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    void Release() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

    int m_fd;
};

// Under the folder's lock no other writer is between its temporary file and the rename: what is
// left beside the store was a writer killed there.
void RemoveUnfinishedWrites(const std::string& folder) {
    FolderLock lock(folder);
    if (lock.Held()) RemoveUnfinishedReplacementsOf(StoreFile(folder));
}

std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

}  // namespace

std::optional<std::string> RegistryKeyFolder(RegistryRoot root, std::string_view keyPath) {
    std::vector<std::string_view> components = KeyComponents(keyPath);
    if (!components.empty() && SameName(components.front(), "Software")) components.erase(components.begin());
    if (components.empty() || !std::all_of(components.begin(), components.end(), SafeComponent)) return std::nullopt;
    std::optional<std::string> folder = RootFolder(root);
    if (!folder) return std::nullopt;
    for (const std::string_view component : components) {
        folder->push_back('/');
        folder->append(component);
    }
    return folder;
}

std::optional<RegistryKey> RegistryKey::Open(RegistryRoot root, std::string_view keyPath) {
    std::optional<std::string> folder = RegistryKeyFolder(root, keyPath);
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error)) return std::nullopt;
    RemoveUnfinishedWrites(*folder);
    return RegistryKey(std::move(*folder));
}

std::optional<RegistryKey> RegistryKey::Create(RegistryRoot root, std::string_view keyPath) {
    std::optional<std::string> folder = RegistryKeyFolder(root, keyPath);
    if (!folder) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (!std::filesystem::is_directory(*folder, error)) return std::nullopt;
    RemoveUnfinishedWrites(*folder);
    return RegistryKey(std::move(*folder));
}

std::optional<std::string> RegistryKey::ReadRaw(std::string_view name) const {
    for (Entry& entry : ReadEntries(m_folder)) {
        if (SameName(entry.name, name)) return std::move(entry.typedValue);
    }
    return std::nullopt;
}

bool RegistryKey::WriteRaw(std::string_view name, const std::string& typedValue) const {
    if (!StorableName(name)) return false;
    FolderLock lock(m_folder);
    if (!lock.Held()) return false;
    std::vector<Entry> entries = ReadEntries(m_folder);
    const auto same = [name](const Entry& entry) { return SameName(entry.name, name); };
    const auto found = std::find_if(entries.begin(), entries.end(), same);
    if (found != entries.end()) found->typedValue = typedValue;
    else entries.push_back({std::string(name), typedValue});
    return WriteEntriesAtomically(m_folder, entries);
}

std::optional<uint32_t> RegistryKey::ReadDword(std::string_view name) const {
    const std::optional<std::string> raw = ReadRaw(name);
    if (!raw || !raw->starts_with(kDwordType)) return std::nullopt;
    const char* first = raw->data() + kDwordType.size();
    const char* last = raw->data() + raw->size();
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

std::optional<std::u16string> RegistryKey::ReadString(std::string_view name) const {
    const std::optional<std::string> raw = ReadRaw(name);
    if (!raw || !raw->starts_with(kStringType)) return std::nullopt;
    return Utf8ToUtf16(Unescape(std::string_view(*raw).substr(kStringType.size())));
}

bool RegistryKey::WriteDword(std::string_view name, uint32_t value) const {
    return WriteRaw(name, std::string(kDwordType) + std::to_string(value));
}

bool RegistryKey::WriteString(std::string_view name, std::u16string_view value) const {
    return WriteRaw(name, std::string(kStringType) + Escape(Utf16ToUtf8(value)));
}

}  // namespace os
