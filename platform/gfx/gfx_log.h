#pragma once
// Where the graphics layer's messages go (an os::LogSink of its own).
#include "platform/os/log_sink.h"

namespace gfx {

using LogSink = os::LogSink::Function;

// A null sink (the start) drops the messages.
void SetLogSink(LogSink sink);
void LogMessage(const char* text);

}  // namespace gfx
