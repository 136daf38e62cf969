#pragma once
// The floor of the frame benchmark: Bullet alone, with no layer of ours, stepping one sphere
// body for each of the game's actors from the same starts.
#include <memory>
#include <vector>

#include "bench/frame_world.h"

namespace bench {

class BulletFloor {
public:
    explicit BulletFloor(const std::vector<ActorStart>& starts);
    BulletFloor(const BulletFloor&) = delete;
    ~BulletFloor();

    // One frame of the same motion.
    void Frame();
    // Every body out of the world and deleted, as a level's end takes its actors.
    void RemoveBodies();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace bench
