#pragma once
// Where every physics body of the shooter level is, frame by frame: each body's bounding-sphere
// radius and its centre in each frame it exists. A body keeps its index from its making to its
// end; a new body takes a new index. Written little-endian as the 8 bytes "ZTRACE01", int32
// bodies B, int32 frames F, B float32 radii, then F x B x 3 float32 centres (x is NaN where the
// body does not exist in that frame).
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace bench {

struct TracedBody {
    uint32_t index;
    float x, y, z;
};

class ShooterTrace {
public:
    // The bodies of the game's entities as the frame just played left them.
    void RecordFrame();
    void Write(const std::filesystem::path& file) const;

    const std::vector<float>& Radii() const { return m_radii; }
    // Per frame, the bodies that exist in it.
    const std::vector<std::vector<TracedBody>>& Frames() const { return m_frames; }

private:
    std::vector<float> m_radii;
    std::vector<std::vector<TracedBody>> m_frames;
    std::unordered_map<uint32_t, uint32_t> m_indexOfActor;  // by the actor's creation number
};

}  // namespace bench
