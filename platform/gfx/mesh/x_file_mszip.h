#pragma once
// The compressed forms of X files: after the header, the size of the whole file once
// inflated (header included) and then MSZIP blocks, each its inflated and stored sizes
// (16 bits each, the stored size counting the "CK" signature), "CK" and up to 32 KB of
// deflated data that may refer back into the block before it.
#include <cstdint>
#include <span>
#include <vector>

namespace gfx {

constexpr size_t kXFileHeaderSize = 16;

// The body that follows the header, inflated; XFileDamage when the blocks do not inflate to
// the size given.
std::vector<uint8_t> InflateXFileBody(std::span<const uint8_t> afterHeader);

}  // namespace gfx
