#pragma once
// The framework's message queue as tests read it.
#include <cstdint>
#include <vector>

#include "platform/framework/message_pump.h"
#include "platform/framework/messages.h"

namespace testsupport {

// Takes every message queued so far.
inline std::vector<framework::Message> TakeMessages() {
    std::vector<framework::Message> messages;
    framework::Message message;
    while (framework::PeekMessage(&message, framework::PeekMode::Remove)) messages.push_back(message);
    return messages;
}

inline bool Contains(const std::vector<framework::Message>& messages, uint32_t code) {
    for (const framework::Message& message : messages) {
        if (message.message == code) return true;
    }
    return false;
}

}  // namespace testsupport
