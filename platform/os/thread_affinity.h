#pragma once
// Pinning a thread to processors, as SetThreadAffinityMask does for the current thread.
#include <cstdint>

namespace os {

// Restricts the calling thread to the processors whose bits are set in mask (bit n is
// processor n, the first 64 only). Returns the previous mask, or 0 when the mask cannot be set
// (no bit set, or no allowed processor among them).
uint64_t SetCurrentThreadAffinityMask(uint64_t mask);

}  // namespace os
