/*
 * Holds one process-wide function pointer and hands it each message while it is set.
 */
#include "platform/framework/log_sink.h"

namespace framework {

namespace {

LogSink g_sink = nullptr;

}  // namespace

void SetLogSink(LogSink sink) { g_sink = sink; }

void LogMessage(const char* text) {
    if (g_sink != nullptr) g_sink(text);
}

}  // namespace framework
