#pragma once
// The error context: a ring of the five most recent "where are we" records, written by
// traced functions on entry and at their steps, so that an exception can be reported
// with the trail that led to it, once per step id.
//
// Traced source files name themselves once, after their includes:
//
//     ZOVK_TRACE_SOURCE("lightmanager");
//
// Record only (short functions and accessors): one "Auto" record, no guard.
//
//     int CLightManager::GetCount() const {
//         ZOVK_TRACE_AUTO("CLightManager::GetCount");
//         return m_count;
//     }
//
// Guarded: "Begin" (ZOVK_TRY) or the first step's label (ZOVK_TRY_STEP) on entry, step
// records inside, "EndTry" when control reaches the end of the block. An exception that
// leaves the block is logged (LogLanguageException for a std::exception, LogException for
// anything else) and the function returns the failure value given to ZOVK_END_TRY; leave
// it empty in a function returning void. A return inside the block records nothing more.
//
//     bool CLightManager::Destroy() {
//         ZOVK_TRY("CLightManager::Destroy");
//         ReleaseLights();
//         ZOVK_STEP("Release Shadow Maps");
//         ReleaseShadowMaps();
//         ZOVK_END_TRY(false);
//         return true;
//     }
//
// ZOVK_END_TRY_AND_CONTINUE() logs the same way and goes on after the block instead.
//
// Step ids count the record sites of a source file from 0 in their order. __COUNTER__
// grows by one at each use in a translation unit, so each record site takes the next
// value and ZOVK_TRACE_SOURCE remembers where the file's own sites begin (headers that
// use __COUNTER__ are included before it). Trace only in .cpp files: a traced function in
// a header would count among the sites of every file that includes it.
#include <exception>

// The ring's places, written in line by a label without arguments as a pointer to its site's
// constant: most records of a frame are one, many thousands a frame. Only this header and its
// source touch them.
namespace errorcontext {

constexpr int kSlotCount = 5;

struct Place {
    const char* file = "";
    int line = 0;
    const char* function = "";
    const char* literalLabel = nullptr;  // null: the slot's formatted label
};

inline constexpr Place kNoPlace{};

// A slot holds the place of its record: a constant of the record's site for a label without
// arguments, so that recording one is a pointer, or the copy LogContext keeps for its slot.
struct Ring {
    const Place* places[kSlotCount] = {&kNoPlace, &kNoPlace, &kNoPlace, &kNoPlace, &kNoPlace};
    int nextSlot = 0;
    int lastStepId = 0;
};

extern Ring g_ring;

}  // namespace errorcontext

// Records one context line "Context: <file> Line:<line> <function> <label>\n" in the ring,
// the label formatted printf-style with its arguments; remembers and returns stepId. The file,
// the function and a label without arguments are kept by pointer, so they outlive the ring (the
// macros pass string literals).
int LogContext(const char* file, int line, const char* function, int stepId, const char* labelFormat, ...)
    __attribute__((format(printf, 5, 6)));
// The same for a record whose label has no arguments, taken as written, a percent sign and all,
// at a place that outlives the ring: most records of a frame are one, and the macros choose this
// for them with a constant place of their own.
inline int LogContextPlace(const errorcontext::Place* place, int stepId) {
    errorcontext::Ring& ring = errorcontext::g_ring;
    ring.places[ring.nextSlot] = place;
    ring.nextSlot = ring.nextSlot + 1 == errorcontext::kSlotCount ? 0 : ring.nextSlot + 1;
    ring.lastStepId = stepId;
    return stepId;
}

// Writes the trail of the last recorded step id: the newest context and the older ones back
// to the ring's first slot, to the debugger output and, marked "Exception: ", to the system
// log. Once per id from 0 to 1023; other ids every time.
void LogException();

// "Language Exception: " and the exception's text to the system log, then LogException.
void LogLanguageException(const std::exception& error);

// Forgets which trails were written, so each id is reported again (StartSystemLog).
void ClearReportedFlags();

// Empties the ring as at process start and clears the reported flags (tests).
void ResetErrorContext();

#define ZOVK_TRACE_SOURCE(name)                                       \
    namespace {                                                       \
    [[maybe_unused]] constexpr const char* zovk_trace_source_ = name; \
    constexpr int zovk_trace_first_id_ = __COUNTER__;                 \
    }                                                                 \
    static_assert(true)

#define ZOVK_NEXT_STEP_ID (__COUNTER__ - zovk_trace_first_id_ - 1)

// A record with an explicit function name, usable anywhere; the value is the step id.
#define ZOVK_TRACE(function, ...) ZOVK_TRACE_LABEL(function, __VA_ARGS__)
#define ZOVK_TRACE_LABEL(function, label, ...)                                                                 \
    ZOVK_FIRST_OF(__VA_OPT__(LogContext, ) ZOVK_TRACE_AT_PLACE)(zovk_trace_source_, __LINE__, function, \
                                                                 ZOVK_NEXT_STEP_ID, label __VA_OPT__(, ) __VA_ARGS__)
#define ZOVK_FIRST_OF(first, ...) first
// The site's place is a constant made once; its parts are the macros' string literals.
#define ZOVK_TRACE_AT_PLACE(file, line, function, stepId, label)                                 \
    LogContextPlace(                                                                             \
        [] {                                                                                     \
            static constexpr errorcontext::Place zovk_trace_place_{file, line, function, label}; \
            return &zovk_trace_place_;                                                           \
        }(),                                                                                     \
        stepId)

#define ZOVK_TRACE_AUTO(function) ZOVK_TRACE(function, "Auto")

#define ZOVK_TRY_STEP(function, label)                           \
    {                                                            \
        constexpr const char* zovk_trace_function_ = (function); \
        ZOVK_TRACE(zovk_trace_function_, label);                 \
        try {

#define ZOVK_TRY(function) ZOVK_TRY_STEP(function, "Begin")

// A step record inside a guarded block; the label is a printf format with its arguments.
#define ZOVK_STEP(...) ZOVK_TRACE(zovk_trace_function_, __VA_ARGS__)

#define ZOVK_END_TRY(...)                                 \
            ZOVK_TRACE(zovk_trace_function_, "EndTry");   \
        } catch (const std::exception& zovk_error_) {     \
            LogLanguageException(zovk_error_);            \
            return __VA_ARGS__;                           \
        } catch (...) {                                   \
            LogException();                               \
            return __VA_ARGS__;                           \
        }                                                 \
    }

#define ZOVK_END_TRY_AND_CONTINUE()                       \
            ZOVK_TRACE(zovk_trace_function_, "EndTry");   \
        } catch (const std::exception& zovk_error_) {     \
            LogLanguageException(zovk_error_);            \
        } catch (...) {                                   \
            LogException();                               \
        }                                                 \
    }
