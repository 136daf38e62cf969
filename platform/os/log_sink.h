#pragma once
// Where one layer's messages go. The entry point points each layer's sink at the system
// log; the text is already formatted and is passed on unchanged. A sink may be set and
// written from any thread.
#include <atomic>

namespace os {

class LogSink {
public:
    using Function = void (*)(const char* text);

    // A null function (the start) drops the messages.
    void Set(Function function) { m_function.store(function); }
    void Write(const char* text) const {
        if (const Function function = m_function.load()) function(text);
    }

private:
    std::atomic<Function> m_function{nullptr};
};

}  // namespace os
