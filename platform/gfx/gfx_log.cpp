/*
 * Routes graphics messages through one constant-initialised sink, usable even during static
 * construction.
 */
#include "platform/gfx/gfx_log.h"

namespace gfx {

namespace {

constinit os::LogSink g_sink;

}  // namespace

void SetLogSink(LogSink sink) { g_sink.Set(sink); }

void LogMessage(const char* text) { g_sink.Write(text); }

}  // namespace gfx
