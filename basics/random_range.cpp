/*
 * Scales one random draw linearly between two bounds, in either order.
 */
#include "basics/random_range.h"

#include "platform/os/crt_random.h"

float RandomRange(float a, float b) {
    return a + static_cast<float>(os::Random()) / static_cast<float>(os::kRandMax) * (b - a);
}
