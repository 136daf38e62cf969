#pragma once
// Where the physics layer's messages go. The entry point points it at the system log.
namespace physics {

using LogSink = void (*)(const char* text);

// A null sink (the start) drops the messages.
void SetLogSink(LogSink sink);
void LogMessage(const char* text);

}  // namespace physics
