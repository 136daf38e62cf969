/*
 * Keeps registry-like values in text files: a key is a folder under a configuration root, and its
 * values are lines of name, '=', type prefix and value in one file there. Open needs the folder to
 * exist, while Create makes it. A read parses the file afresh; a write takes the folder's lock,
 * reads all entries, changes or appends one and replaces the file. The typed methods go through
 * ReadRaw and WriteRaw, adding or checking the prefix. Only the first failed write of a run is
 * reported.
 */
#include "platform/os/registry_store.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <span>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/os/base_folders.h"
#include "platform/os/case_fold.h"
#include "platform/os/folder_lock.h"
#include "platform/os/printable_name.h"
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
    // Strings are still escaped here; ReadString undoes that.
    std::string typedValue;
};

std::optional<std::string> RootFolder(RegistryRoot root) {
    if (root == RegistryRoot::CurrentUser) return UserBaseFolder("XDG_CONFIG_HOME", ".config");
    // Only the first folder of the list is used: "/a:/b" gives "/a", and a list without a colon is
    // taken whole.
    if (auto dirs = AbsoluteEnvironment("XDG_CONFIG_DIRS")) return dirs->substr(0, dirs->find(':'));
    return std::string("/etc/xdg");
}

bool SameName(std::string_view a, std::string_view b) {
    return ToLowerSimple(Utf8ToUtf16(a)) == ToLowerSimple(Utf8ToUtf16(b));
}

// A '=' would move the point where ReadEntries splits the line, and a line feed would break the
// entry in two. Values need no such check for '=', since the first one ends the name.
bool StorableName(std::string_view name) {
    return !name.empty() && name.find_first_of("=\n\r") == std::string_view::npos;
}

std::vector<std::string_view> KeyComponents(std::string_view keyPath) {
    std::vector<std::string_view> components;
    size_t pos = 0;
    while (pos <= keyPath.size()) {
        const size_t end = std::min(keyPath.find('\\', pos), keyPath.size());
        // Empty components are dropped, so leading, trailing and doubled backslashes make no
        // difference.
        if (end > pos) components.push_back(keyPath.substr(pos, end - pos));
        pos = end + 1;
    }
    return components;
}

bool SafeComponent(std::string_view component) {
    // The length is given because the set contains a null character, where a plain literal would
    // end.
    constexpr std::string_view kForbidden("/\0", 2);
    // Each component becomes one folder name, so it must not hold a separator or step to the same
    // or the parent folder.
    return component != "." && component != ".." && component.find_first_of(kForbidden) == std::string_view::npos;
}

std::string StoreFile(const std::string& folder) { return folder + "/" + std::string(kStoreFileName); }

// A missing or unreadable file gives no entries, the same as an empty one.
std::vector<Entry> ReadEntries(const std::string& folder) {
    std::vector<Entry> entries;
    std::ifstream in(StoreFile(folder), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        // Lines without a name or a '=' are not kept, so the next write of this key drops them
        // from the file.
        if (equals == std::string::npos || equals == 0) continue;
        entries.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return entries;
}

// A write that fails is said once a run, here and through the sink, whatever the key.
std::atomic<LogSink::Function> g_failureSink{nullptr};
std::atomic<bool> g_failureSaid{false};

void SayFailedWrite(const std::string& file, const std::string& reason) {
    // The exchange lets one thread through, even when several writes fail at the same moment.
    if (g_failureSaid.exchange(true)) return;
    const std::string text = "Error: The settings could not be written to " + PrintableText(file) + ": " + reason + ".\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    if (const LogSink::Function sink = g_failureSink.load()) sink(text.c_str());
}

// The caller must have taken the lock before it read the entries; the reference passes that same
// lock on to the replacement.
bool WriteEntries(const FolderLock& lock, const std::string& folder, const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries) text += entry.name + "=" + entry.typedValue + "\n";
    const Replacement written = ReplaceFileHoldingLock(
        lock, StoreFile(folder), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!written) SayFailedWrite(StoreFile(folder), written.Reason());
    return static_cast<bool>(written);
}

// Keeps a value on one line. The backslash is doubled as well, or the text C:\new would be read
// back with a line feed after the colon.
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
        // A lone backslash at the end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any character other than n and r stands for itself, which also turns a doubled backslash
        // back into one.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

}  // namespace

void SetRegistryLogSink(LogSink::Function sink) { g_failureSink.store(sink); }

std::optional<std::string> RegistryKeyFolder(RegistryRoot root, std::string_view keyPath) {
    std::vector<std::string_view> components = KeyComponents(keyPath);
    // "Software\Vendor\Game" becomes "Vendor/Game" below the root. Only a leading "Software" is
    // removed, so that name alone leaves no components and gives no folder.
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
    // With the error argument, a folder that cannot be examined counts as absent instead of
    // throwing.
    if (!folder || !std::filesystem::is_directory(*folder, error)) return std::nullopt;
    RemoveUnfinishedReplacementsOf(StoreFile(*folder));
    return RegistryKey(std::move(*folder));
}

std::optional<RegistryKey> RegistryKey::Create(RegistryRoot root, std::string_view keyPath) {
    std::optional<std::string> folder = RegistryKeyFolder(root, keyPath);
    if (!folder) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    // A separate code, so that the check does not overwrite the reason create_directories gave.
    std::error_code ignored;
    if (!std::filesystem::is_directory(*folder, ignored)) {
        // When creation reported no error but the path is still no folder, "not a directory" is
        // given as the reason.
        SayFailedWrite(StoreFile(*folder), error ? error.message() : std::strerror(ENOTDIR));
        return std::nullopt;
    }
    RemoveUnfinishedReplacementsOf(StoreFile(*folder));
    return RegistryKey(std::move(*folder));
}

std::optional<std::string> RegistryKey::ReadRaw(std::string_view name) const {
    for (Entry& entry : ReadEntries(m_folder)) {
        // The first match wins among duplicate names, and WriteRaw changes that same first one.
        // Moving the value out is fine, as the list is a temporary of this call.
        if (SameName(entry.name, name)) return std::move(entry.typedValue);
    }
    return std::nullopt;
}

bool RegistryKey::WriteRaw(std::string_view name, const std::string& typedValue) const {
    if (!StorableName(name)) return false;
    // Taken before the entries are read: otherwise two writers could start from the same list, and
    // the later one would undo the other's change.
    const FolderLock lock(m_folder, FolderLock::Wait::UntilFree);
    if (!lock.Held()) {
        SayFailedWrite(StoreFile(m_folder), std::strerror(errno));
        return false;
    }
    std::vector<Entry> entries = ReadEntries(m_folder);
    const auto same = [name](const Entry& entry) { return SameName(entry.name, name); };
    const auto found = std::find_if(entries.begin(), entries.end(), same);
    // An existing entry keeps its place and the spelling of its name; only the value changes.
    if (found != entries.end()) found->typedValue = typedValue;
    else entries.push_back({std::string(name), typedValue});
    return WriteEntries(lock, m_folder, entries);
}

// Gives nothing for a missing name, for a value of another type and for a malformed number alike.
std::optional<uint32_t> RegistryKey::ReadDword(std::string_view name) const {
    const std::optional<std::string> raw = ReadRaw(name);
    if (!raw || !raw->starts_with(kDwordType)) return std::nullopt;
    const char* first = raw->data() + kDwordType.size();
    const char* last = raw->data() + raw->size();
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole rest must be a decimal number: "12x" stops before the end, "4294967296" overflows
    // 32 bits, and an empty rest has no digits.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

std::optional<std::u16string> RegistryKey::ReadString(std::string_view name) const {
    const std::optional<std::string> raw = ReadRaw(name);
    if (!raw || !raw->starts_with(kStringType)) return std::nullopt;
    // The prefix is cut off before unescaping, since WriteString escapes only the text after it.
    return Utf8ToUtf16(Unescape(std::string_view(*raw).substr(kStringType.size())));
}

bool RegistryKey::WriteDword(std::string_view name, uint32_t value) const {
    // Written in decimal, the base from_chars uses by default in ReadDword.
    return WriteRaw(name, std::string(kDwordType) + std::to_string(value));
}

bool RegistryKey::WriteString(std::string_view name, std::u16string_view value) const {
    return WriteRaw(name, std::string(kStringType) + Escape(Utf16ToUtf8(value)));
}

}  // namespace os
