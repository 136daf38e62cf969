#pragma once
// An animation set for the animation controller: for each animated frame (by name) its
// scale, rotation and translation keys in ticks, played in a loop.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/math/math_quaternion.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/gfx/resources/ref_counted.h"
#include "platform/os/result_code.h"

namespace gfx {

struct Vec3Key {
    double time;  // ticks
    Vec3 value;
};

struct QuaternionKey {
    double time;  // ticks
    Quaternion value;
};

// Keys in time order; a channel without keys leaves its part at rest (scale 1, no
// rotation, no translation).
struct FrameAnimation {
    std::string frameName;
    std::vector<Vec3Key> scaleKeys;
    std::vector<QuaternionKey> rotationKeys;
    std::vector<Vec3Key> translationKeys;
};

class AnimationSet final : public WithRefCount<RefCounted> {
public:
    const std::string& GetName() const { return m_name; }
    // Seconds from the first tick to the last key of any animation.
    double GetPeriod() const { return m_period; }
    // The position in seconds folded into [0, period); 0 for a set without length.
    double GetPeriodicPosition(double position) const;

    uint32_t GetNumAnimations() const { return static_cast<uint32_t>(m_animations.size()); }
    const FrameAnimation* GetAnimation(uint32_t index) const;
    // The index of the animation of that frame; false when the set does not animate it.
    bool FindAnimation(std::string_view frameName, uint32_t* index) const;
    // The pose at a periodic position in seconds: keys interpolated, the ends held.
    // D3DERR_INVALIDCALL for an animation past the count.
    os::Result GetSRT(double periodicPosition, uint32_t animation, Vec3* scale, Quaternion* rotation,
                      Vec3* translation) const;

private:
    friend os::Result CreateAnimationSet(std::string, double, std::vector<FrameAnimation>, AnimationSet**);

    AnimationSet(std::string name, double ticksPerSecond, std::vector<FrameAnimation> animations);
    ~AnimationSet() override = default;

    std::string m_name;
    double m_ticksPerSecond;
    std::vector<FrameAnimation> m_animations;
    double m_period = 0.0;
};

// D3DERR_INVALIDCALL unless ticksPerSecond is above 0 and every channel's keys are in time
// order.
os::Result CreateAnimationSet(std::string name, double ticksPerSecond, std::vector<FrameAnimation> animations,
                              AnimationSet** set);

}  // namespace gfx
