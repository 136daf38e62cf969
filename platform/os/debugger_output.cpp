/*
 * Sends diagnostic text to an installed sink or, without one, to standard error while output is
 * enabled. The switch and the sink share one Channel under one mutex, which is held while text is
 * delivered, so texts from different threads do not mix.
 */
#include "platform/os/debugger_output.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/os/text.h"

namespace os {

namespace {

bool EnabledByEnvironment() {
    const char* value = std::getenv("ZOVK_DEBUG_OUTPUT");
    return value != nullptr && std::string_view(value) == "1";
}

struct Channel {
    // Recursive, so a sink may itself write diagnostics.
    std::recursive_mutex mutex;
    // The environment is read once, when the channel is first used; EnableDebuggerOutput overrides
    // it afterwards.
    bool enabled = EnabledByEnvironment();
    DebuggerSink sink;
};

Channel& TheChannel() {
    // Built on first use, so other static initialisers can already write diagnostics.
    static Channel channel;
    return channel;
}

}  // namespace

void EnableDebuggerOutput(bool enabled) {
    Channel& channel = TheChannel();
    std::lock_guard lock(channel.mutex);
    channel.enabled = enabled;
}

bool DebuggerOutputEnabled() {
    Channel& channel = TheChannel();
    std::lock_guard lock(channel.mutex);
    return channel.enabled;
}

void DebuggerOutput(std::string_view text) {
    Channel& channel = TheChannel();
    std::lock_guard lock(channel.mutex);
    if (channel.sink) {
        channel.sink(text);
    } else if (channel.enabled) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
}

void DebuggerOutputW(std::u16string_view text) { DebuggerOutput(Utf16ToUtf8(text)); }

void SetDebuggerOutputSink(DebuggerSink sink) {
    Channel& channel = TheChannel();
    // Waits for a delivery on another thread, so the old sink is not running there once it is
    // replaced.
    std::lock_guard lock(channel.mutex);
    channel.sink = std::move(sink);
}

}  // namespace os
