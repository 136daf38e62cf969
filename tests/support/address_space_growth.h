#pragma once
// What a piece of work asks of memory at its most, touched or not, measured in a forked copy of
// this process so that earlier work of the test program does not count.
#include <cstdint>
#include <functional>
#include <optional>

namespace testsupport {

// Bytes by which the copy's address space grew at its peak past its size at the start of body;
// none when the copy failed or its sizes could not be read.
std::optional<uint64_t> AddressSpaceGrowth(const std::function<void()>& body);

}  // namespace testsupport
