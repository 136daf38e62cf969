/*
 * Forwards messages to one process-wide sink, held atomically so that it can be changed while
 * other threads log.
 */
#include "platform/physics/log_sink.h"

#include <atomic>

namespace physics {

namespace {

std::atomic<LogSink> g_sink{nullptr};

}  // namespace

void SetLogSink(LogSink sink) { g_sink.store(sink); }

void LogMessage(const char* text) {
    // Loaded once, so the pointer tested is the pointer called.
    if (const LogSink sink = g_sink.load()) sink(text);
}

}  // namespace physics
