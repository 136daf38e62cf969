#pragma once
// The settings store in place of the Windows registry. A key is a folder: its path's
// components below the root's configuration folder, with a leading "Software" left out
// ("Software\\Morvane\\Quillmoor" -> $XDG_CONFIG_HOME/Morvane/Quillmoor/). The folder holds
// "registry.txt" with one `name=type:value` line per value: "dword" values in decimal,
// "sz" values in UTF-8 with '\\', newline and carriage return escaped as \\, \n and \r.
// Value names match ignoring case, as the registry's do.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/log_sink.h"

namespace os {

// CurrentUser: $XDG_CONFIG_HOME, else ~/.config. LocalMachine: the first folder of
// $XDG_CONFIG_DIRS, else /etc/xdg (writable by the administrator only).
enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryKey {
public:
    // An existing key; nothing when it does not exist or the path is not a key path. Opening
    // removes the temporary files that writes killed before their rename left beside the store.
    static std::optional<RegistryKey> Open(RegistryRoot root, std::string_view keyPath);
    // Opens the key, creating its folders when needed; nothing when they cannot be made.
    static std::optional<RegistryKey> Create(RegistryRoot root, std::string_view keyPath);

    // Nothing when the value is absent or of another type.
    std::optional<uint32_t> ReadDword(std::string_view name) const;
    std::optional<std::u16string> ReadString(std::string_view name) const;

    // Replace the value or add it. The file is rewritten whole through a temporary file and
    // a rename, so a crash leaves the old content or the new, never a part. False when the
    // name cannot be stored (empty, or with '=', newline or carriage return) or the write fails;
    // the first failed write of a run (a key's folders that cannot be made among them) is said
    // on standard error and through the registry's log sink.
    bool WriteDword(std::string_view name, uint32_t value) const;
    bool WriteString(std::string_view name, std::u16string_view value) const;

    const std::string& Folder() const { return m_folder; }

private:
    explicit RegistryKey(std::string folder) : m_folder(std::move(folder)) {}

    std::optional<std::string> ReadRaw(std::string_view name) const;
    bool WriteRaw(std::string_view name, const std::string& typedValue) const;

    std::string m_folder;
};

// Where the store says a failed write; a null sink (the start) says it on standard error only.
void SetRegistryLogSink(LogSink::Function sink);

// The folder of a key. Empty components are skipped; nothing when the root has no folder,
// no component is left, or one is "." or ".." or holds '/'.
std::optional<std::string> RegistryKeyFolder(RegistryRoot root, std::string_view keyPath);

}  // namespace os
