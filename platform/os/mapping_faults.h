#pragma once
// A file mapped into memory raises a bus fault when its pages are read after another program cut
// the file. For the ranges watched here, the handler maps zero pages over the rest of the range
// and lets the read go on, so a cut file reads as a damaged one instead of ending the process.
// Every other bus fault goes to the action that was there before the handler.
#include <cstddef>

namespace os {

// Far more than the files whose bytes the program keeps at once; a file past it is read instead.
inline constexpr size_t kWatchedMappings = 256;

// Watches the range from begin, a page boundary, for size bytes (the handler is installed with
// the first); false when the table of watched ranges is full.
bool WatchMappedRange(const void* begin, size_t size);
// Before the range is unmapped.
void ForgetMappedRange(const void* begin);

// Puts the handler in front again when another one replaced it; the replacing one then gets
// the faults that are not in a watched range.
void InstallMappingFaultHandler();

}  // namespace os
