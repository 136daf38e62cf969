#pragma once
// The SDK's remote debugger. Bullet has no debugger protocol, so it never connects.
#include <cstdint>

namespace physics {

class RemoteDebugger {
public:
    // Connects nothing and says so through the log sink.
    void Connect(const char* host, int port, uint32_t eventMask);
    bool IsConnected() const { return false; }
};

}  // namespace physics
