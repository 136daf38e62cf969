#include "app/error_context.h"

#include <array>
#include <cstdarg>
#include <string>

#include "app/logging.h"
#include "platform/os/debugger_output.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr int kSlotCount = 5;
constexpr size_t kSlotLimit = 1023;
constexpr int kFlagCount = 1024;

struct ErrorContext {
    std::array<std::string, kSlotCount> slots;
    int nextSlot = 0;
    int lastStepId = 0;
    std::array<bool, kFlagCount> reported{};
};

ErrorContext g_context;

// A context line ends in its line feed even when cut, so the trail stays one line per context.
std::string ContextLine(const char* file, int line, const char* function, const std::string& label) {
    std::string text = os::FormatNarrow("Context: %s Line:%d %s %s", file, line, function, label.c_str());
    return os::CutUtf8(std::move(text), kSlotLimit - 1) + "\n";
}

// False when this id's trail was written already; marks it otherwise. Ids outside the
// flags (1024 and above, and negative ones) are never marked.
bool MarkReported(int stepId) {
    if (stepId < 0 || stepId >= kFlagCount) return true;
    if (g_context.reported[stepId]) return false;
    g_context.reported[stepId] = true;
    return true;
}

}  // namespace

int LogContext(const char* file, int line, const char* function, int stepId, const char* labelFormat, ...) {
    va_list args;
    va_start(args, labelFormat);
    const std::string label = os::CutUtf8(os::FormatNarrowV(labelFormat, args), kSlotLimit);
    va_end(args);
    g_context.slots[g_context.nextSlot] = ContextLine(file, line, function, label);
    g_context.nextSlot = (g_context.nextSlot + 1) % kSlotCount;
    g_context.lastStepId = stepId;
    return stepId;
}

void LogException() {
    if (!MarkReported(g_context.lastStepId)) return;
    const int newest = (g_context.nextSlot + kSlotCount - 1) % kSlotCount;
    // The trail runs back from the newest slot to slot 0 and does not wrap around.
    std::string trail = "Exception: ";
    for (int slot = newest; slot >= 0; --slot) {
        os::DebuggerOutput(g_context.slots[slot]);
        trail += g_context.slots[slot];
    }
    AppendToSystemLog(trail);
}

void LogLanguageException(const std::exception& error) {
    LogSystemMessageW(u"Language Exception: ");
    LogSystemMessage("%s", error.what());
    LogException();
}

void ClearReportedFlags() { g_context.reported.fill(false); }

void ResetErrorContext() { g_context = ErrorContext{}; }
