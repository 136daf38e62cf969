#pragma once
// The debugger output channel: diagnostic text that nobody sees unless they look for it.
#include <functional>
#include <string_view>

namespace os {

// Standard error stands in for an attached debugger; it is written only while enabled.
// Off by default; on when the environment variable ZOVK_DEBUG_OUTPUT is "1".
void EnableDebuggerOutput(bool enabled);
bool DebuggerOutputEnabled();

void DebuggerOutput(std::string_view text);
// Wide twin: the text reaches the channel as UTF-8.
void DebuggerOutputW(std::u16string_view text);

// A sink acts as the attached debugger: it receives every text (UTF-8), enabled or not,
// and standard error receives nothing. An empty function restores standard error.
using DebuggerSink = std::function<void(std::string_view text)>;
void SetDebuggerOutputSink(DebuggerSink sink);

}  // namespace os
