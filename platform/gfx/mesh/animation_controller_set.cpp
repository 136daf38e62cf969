/*
 * Checks keyframe data, folds a play position into the set's loop and samples the pose of one
 * animated frame at that position. CreateAnimationSet refuses unusable tick rates and unordered
 * keys before it constructs anything, because the constructor divides by the rate and Sample
 * searches the keys by bisection. GetSRT turns seconds into ticks but does not fold them, so a
 * running time has to go through GetPeriodicPosition first.
 */
#include "platform/gfx/mesh/animation_controller_set.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

template <typename Key>
bool InTimeOrder(const std::vector<Key>& keys) {
    // A NaN time compares false both ways, so is_sorted alone could accept it and the search in
    // Sample would then run on keys without a proper order. Equal times pass.
    if (!std::all_of(keys.begin(), keys.end(), [](const Key& key) { return std::isfinite(key.time); })) return false;
    return std::is_sorted(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <typename Key>
double LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0 : keys.back().time;
}

Vec3 Interpolate(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) { return QuaternionSlerp(a, b, t); }

// The value at a tick: the first key before the first, the last after the last.
template <typename Key, typename Value>
Value Sample(const std::vector<Key>& keys, double tick, Value rest) {
    if (keys.empty()) return rest;
    // Finds the first key strictly later than the tick, so a tick exactly on a key starts from
    // that key with t = 0. With keys at 0, 10 and 20, tick 15 lies between the last two and t is
    // 0.5.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), tick, [](double t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& before = *(after - 1);
    const double span = after->time - before.time;
    const float t = span > 0.0 ? static_cast<float>((tick - before.time) / span) : 0.0f;
    return Interpolate(before.value, after->value, t);
}

}  // namespace

AnimationSet::AnimationSet(std::string name, double ticksPerSecond, std::vector<FrameAnimation> animations)
    : m_name(std::move(name)), m_ticksPerSecond(ticksPerSecond), m_animations(std::move(animations)) {
    // Measured from tick 0, not from the first key: a last key at tick 60 with 30 ticks per second
    // gives 2 seconds.
    double last = 0.0;
    for (const FrameAnimation& animation : m_animations) {
        last = std::max({last, LastTime(animation.scaleKeys), LastTime(animation.rotationKeys),
                         LastTime(animation.translationKeys)});
    }
    m_period = last / m_ticksPerSecond;
}

double AnimationSet::GetPeriodicPosition(double position) const {
    if (!(m_period > 0.0)) return 0.0;
    const double folded = std::fmod(position, m_period);
    // fmod keeps the sign of the position: with a period of 2, -0.5 stays -0.5 and is lifted to
    // 1.5.
    return folded < 0.0 ? folded + m_period : folded;
}

const FrameAnimation* AnimationSet::GetAnimation(uint32_t index) const {
    return index < m_animations.size() ? &m_animations[index] : nullptr;
}

bool AnimationSet::FindAnimation(std::string_view frameName, uint32_t* index) const {
    // The first match wins if a frame name occurs twice.
    for (uint32_t i = 0; i < m_animations.size(); ++i) {
        if (m_animations[i].frameName != frameName) continue;
        if (index != nullptr) *index = i;
        return true;
    }
    return false;
}

os::Result AnimationSet::GetSRT(double periodicPosition, uint32_t animation, Vec3* scale, Quaternion* rotation,
                                Vec3* translation) const {
    if (animation >= m_animations.size() || scale == nullptr || rotation == nullptr || translation == nullptr) {
        return os::D3DERR_INVALIDCALL;
    }
    const FrameAnimation& keys = m_animations[animation];
    const double tick = periodicPosition * m_ticksPerSecond;
    *scale = Sample(keys.scaleKeys, tick, Vec3{1.0f, 1.0f, 1.0f});
    *rotation = Sample(keys.rotationKeys, tick, Quaternion{0.0f, 0.0f, 0.0f, 1.0f});
    *translation = Sample(keys.translationKeys, tick, Vec3{0.0f, 0.0f, 0.0f});
    return os::S_OK;
}

os::Result CreateAnimationSet(std::string name, double ticksPerSecond, std::vector<FrameAnimation> animations,
                              AnimationSet** set) {
    if (set == nullptr) return os::D3DERR_INVALIDCALL;
    *set = nullptr;
    // The negated test also refuses NaN; infinity passes it and needs the second test.
    if (!(ticksPerSecond > 0.0) || !std::isfinite(ticksPerSecond)) return os::D3DERR_INVALIDCALL;
    for (const FrameAnimation& animation : animations) {
        if (!InTimeOrder(animation.scaleKeys) || !InTimeOrder(animation.rotationKeys) ||
            !InTimeOrder(animation.translationKeys)) {
            return os::D3DERR_INVALIDCALL;
        }
    }
    *set = new AnimationSet(std::move(name), ticksPerSecond, std::move(animations));
    return os::S_OK;
}

}  // namespace gfx
