#pragma once
// A floor of the frame benchmark below Bullet's dynamics: a Bullet collision world that only
// finds which of the spheres overlap, each moved by its own motion every frame, with no solver.
#include <memory>
#include <vector>

#include "bench/frame_world.h"

namespace bench {

class DetectionFloor {
public:
    explicit DetectionFloor(const std::vector<ActorStart>& starts);
    DetectionFloor(const DetectionFloor&) = delete;
    ~DetectionFloor();

    // One frame of the same motion.
    void Frame();
    // The pairs of overlapping spheres the last step found.
    int Touching() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace bench
