/*
 * Formats the host, port and event mask into one log message, the mask as eight hex digits, and
 * opens no connection.
 */
#include "platform/physics/remote_debugger.h"

#include "platform/os/text.h"
#include "platform/physics/physics_log.h"

namespace physics {

void RemoteDebugger::Connect(const char* host, int port, uint32_t eventMask) {
    const std::string message = os::FormatNarrow(
        "Physics remote debugger not available: no connection to %s port %d (events 0x%08X).\n", host, port, eventMask);
    LogMessage(message.c_str());
}

}  // namespace physics
