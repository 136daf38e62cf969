#include "app/core/error_context.h"

#include <array>
#include <cstdarg>
#include <cstring>
#include <string>

#include "app/core/logging.h"
#include "platform/os/debugger_output.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr int kSlotCount = 5;
constexpr size_t kSlotLimit = 1023;
constexpr int kFlagCount = 1024;

// The record's parts, joined into its line only when a trail is written: records come many times
// a frame and are read almost never. File and function names are the macros' string literals, and
// so is a label without arguments; only a formatted label is copied.
struct ContextRecord {
    const char* file = "";
    int line = 0;
    const char* function = "";
    const char* literalLabel = nullptr;
    std::string formattedLabel;
};

struct ErrorContext {
    std::array<ContextRecord, kSlotCount> slots;
    int nextSlot = 0;
    int lastStepId = 0;
    std::array<bool, kFlagCount> reported{};
};

ErrorContext g_context;

// A context line ends in its line feed even when cut, so the trail stays one line per context.
std::string ContextLine(const ContextRecord& record) {
    const std::string label =
        os::CutUtf8(record.literalLabel ? std::string(record.literalLabel) : record.formattedLabel, kSlotLimit);
    std::string text =
        os::FormatNarrow("Context: %s Line:%d %s %s", record.file, record.line, record.function, label.c_str());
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

// The ring's next record, its place and step taken.
ContextRecord& NextRecord(const char* file, int line, const char* function, int stepId) {
    ContextRecord& record = g_context.slots[g_context.nextSlot];
    record.file = file;
    record.line = line;
    record.function = function;
    g_context.nextSlot = (g_context.nextSlot + 1) % kSlotCount;
    g_context.lastStepId = stepId;
    return record;
}

}  // namespace

int LogContextLabel(const char* file, int line, const char* function, int stepId, const char* label) {
    NextRecord(file, line, function, stepId).literalLabel = label;
    return stepId;
}

int LogContext(const char* file, int line, const char* function, int stepId, const char* labelFormat, ...) {
    ContextRecord& record = NextRecord(file, line, function, stepId);
    record.literalLabel = std::strchr(labelFormat, '%') ? nullptr : labelFormat;
    if (record.literalLabel) return stepId;
    va_list args;
    va_start(args, labelFormat);
    record.formattedLabel = os::FormatNarrowV(labelFormat, args);
    va_end(args);
    return stepId;
}

void LogException() {
    if (!MarkReported(g_context.lastStepId)) return;
    const int newest = (g_context.nextSlot + kSlotCount - 1) % kSlotCount;
    // The trail runs back from the newest slot to slot 0 and does not wrap around.
    std::string trail = "Exception: ";
    for (int slot = newest; slot >= 0; --slot) {
        const std::string line = ContextLine(g_context.slots[slot]);
        os::DebuggerOutput(line);
        trail += line;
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
