#pragma once
// The process's peak resident memory, which a case resets before it starts so that the figure
// it reports is its own.
#include <cstdint>

namespace bench {

// Lowers the recorded peak to the memory in use now; false where the kernel does not allow it.
bool ResetPeakMemory();
// The peak resident memory since the last reset, in MiB; 0 where it cannot be read.
double PeakMemoryMiB();

}  // namespace bench
