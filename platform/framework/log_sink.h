#pragma once
// Where the framework's messages go. The entry point points it at the system log; the
// text is already formatted and must be written unchanged.
namespace framework {

using LogSink = void (*)(const char* text);

// A null sink (the start) drops the messages.
void SetLogSink(LogSink sink);
void LogMessage(const char* text);

}  // namespace framework
