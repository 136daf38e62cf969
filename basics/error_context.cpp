#include "basics/error_context.h"

#include <array>
#include <cstdarg>
#include <cstring>
#include <string>

#include "basics/logging.h"
#include "platform/os/debugger_output.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace errorcontext {

Ring g_ring;

}  // namespace errorcontext

namespace {

using errorcontext::g_ring;
using errorcontext::kSlotCount;

constexpr size_t kSlotLimit = 1023;
constexpr int kFlagCount = 1024;

// The records' parts are joined into their lines only when a trail is written: records come many
// times a frame and are read almost never. File and function names are the macros' string
// literals, and so is a label without arguments; only a formatted label is copied, here.
struct ErrorContext {
    std::array<errorcontext::Place, kSlotCount> copiedPlaces;
    std::array<std::string, kSlotCount> formattedLabels;
    std::array<bool, kFlagCount> reported{};
};

ErrorContext g_context;

// A context line ends in its line feed even when cut, so the trail stays one line per context.
std::string ContextLine(int slot) {
    const errorcontext::Place& place = *g_ring.places[slot];
    const std::string label = os::CutUtf8(
        place.literalLabel ? std::string(place.literalLabel) : g_context.formattedLabels[slot], kSlotLimit);
    std::string text =
        os::FormatNarrow("Context: %s Line:%d %s %s", place.file, place.line, place.function, label.c_str());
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
    const int slot = g_ring.nextSlot;
    const char* const literal = std::strchr(labelFormat, '%') ? nullptr : labelFormat;
    g_context.copiedPlaces[slot] = {file, line, function, literal};
    LogContextPlace(&g_context.copiedPlaces[slot], stepId);
    if (literal) return stepId;
    va_list args;
    va_start(args, labelFormat);
    g_context.formattedLabels[slot] = os::FormatNarrowV(labelFormat, args);
    va_end(args);
    return stepId;
}

void LogException() {
    if (!MarkReported(g_ring.lastStepId)) return;
    const int newest = (g_ring.nextSlot + kSlotCount - 1) % kSlotCount;
    // The trail runs back from the newest slot to slot 0 and does not wrap around.
    std::string trail = "Exception: ";
    for (int slot = newest; slot >= 0; --slot) {
        const std::string line = ContextLine(slot);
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

void ResetErrorContext() {
    g_ring = errorcontext::Ring{};
    g_context = ErrorContext{};
}
