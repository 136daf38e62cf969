#pragma once
// Where the sound libraries' messages go (an os::LogSink of its own) instead of standard error:
// ALSA's through its error handler as they come, OpenAL Soft's through the log file it is
// pointed at before its first use, passed on after each of the layer's calls that open or close
// a device.
#include "platform/os/log_sink.h"

namespace audio {

using LogSink = os::LogSink::Function;

// Before the first use of OpenAL. A null sink (the start) drops the messages; a log file the
// user names (ALSOFT_LOGFILE) keeps OpenAL's.
void SetLogSink(LogSink sink);
// What OpenAL has written to its log since the last call, line by line; a line it has not ended
// yet waits for the next call.
void ForwardOpenAlLog();

}  // namespace audio
