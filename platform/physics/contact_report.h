#pragma once
// What a scene reports of the actors that touch. Pairs are gathered over the sub-steps of a
// Simulate and handed over in FetchResults, ordered by the actors' creation numbers, so that
// the same scene reports the same pairs in the same order on every run.
#include <cstdint>
#include <functional>

#include "platform/physics/vector.h"

namespace physics {

class Actor;

// Events of a pair, also used as the flags that ask for them per pair of actor groups.
constexpr uint32_t kNotifyOnStartTouch = 1u << 1;
constexpr uint32_t kNotifyOnEndTouch = 1u << 2;
constexpr uint32_t kNotifyOnTouch = 1u << 3;

struct ContactPair {
    // The actor made first comes first. An actor released by the report while the pairs of
    // a step are handed over is null, and marked deleted, in the pairs still to come.
    Actor* actors[2] = {nullptr, nullptr};
    bool isDeletedActor[2] = {false, false};
    uint32_t events = 0;
    // The first contact point and its normal, pointing from actors[1] towards actors[0];
    // zero for a pair that only ended touching.
    Vec3 point{0.0f, 0.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 0.0f};
};

using ContactReport = std::function<void(const ContactPair& pair)>;

}  // namespace physics
