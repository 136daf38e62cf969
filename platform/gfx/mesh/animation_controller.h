#pragma once
// Plays animation sets onto the transforms of a frame hierarchy. Each track plays one set
// at its own speed and weight; the tracks' poses are blended by weight into the registered
// outputs (the frames' transformation matrices) as time advances. Events change a track's
// speed or weight over time. Clones share the sets and the outputs and keep their own
// tracks, events and time, so instances of one model can play apart.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/mesh/animation_controller_set.h"
#include "platform/gfx/resources/ref_counted.h"
#include "platform/os/result_code.h"

namespace gfx {

enum class TransitionType : uint32_t {
    Linear = 0,
    EaseInEaseOut = 1,
};

struct TrackDesc {
    float weight = 1.0f;
    float speed = 1.0f;
    double position = 0.0;  // seconds of the set's own time
    bool enabled = false;
};

class AnimationController final : public WithRefCount<RefCounted> {
public:
    uint32_t GetMaxNumAnimationOutputs() const { return m_maxOutputs; }
    uint32_t GetMaxNumAnimationSets() const { return m_maxSets; }
    uint32_t GetMaxNumTracks() const { return static_cast<uint32_t>(m_tracks.size()); }
    uint32_t GetMaxNumEvents() const { return m_maxEvents; }

    // The matrix belongs to the frame of that name and must outlive the controller and its
    // clones. D3DERR_INVALIDCALL for a null matrix, a name already registered or no room.
    os::Result RegisterAnimationOutput(std::string_view frameName, Matrix* transformation);
    uint32_t GetNumAnimationOutputs() const { return static_cast<uint32_t>(m_outputs.size()); }
    // Takes a reference. D3DERR_INVALIDCALL for a null set, one already registered or no room.
    os::Result RegisterAnimationSet(AnimationSet* set);
    uint32_t GetNumAnimationSets() const { return static_cast<uint32_t>(m_sets.size()); }
    // No reference is added; null past the count.
    AnimationSet* GetAnimationSet(uint32_t index) const;

    // The set must be registered, or null to empty the track. Every track operation gives
    // D3DERR_INVALIDCALL for a track past the maximum.
    os::Result SetTrackAnimationSet(uint32_t track, AnimationSet* set);
    AnimationSet* GetTrackAnimationSet(uint32_t track) const;
    os::Result SetTrackEnable(uint32_t track, bool enable);
    os::Result SetTrackSpeed(uint32_t track, float speed);
    os::Result SetTrackWeight(uint32_t track, float weight);
    os::Result SetTrackPosition(uint32_t track, double position);
    os::Result GetTrackDesc(uint32_t track, TrackDesc* desc) const;

    // From the global time start on, the track's speed (weight) goes from what it is then
    // to the new value over duration seconds. D3DERR_INVALIDCALL when the events are full.
    os::Result KeyTrackSpeed(uint32_t track, float speed, double start, double duration, TransitionType transition);
    os::Result KeyTrackWeight(uint32_t track, float weight, double start, double duration, TransitionType transition);
    // Drops the track's events that have not finished.
    os::Result UnkeyAllTrackEvents(uint32_t track);
    uint32_t GetNumPendingEvents() const { return static_cast<uint32_t>(m_events.size()); }

    // Moves the global time on (not back), runs the events, moves every enabled track's
    // position by seconds times its speed and writes the blended pose of every output that
    // an enabled track with weight above 0 animates; other outputs are left as they are.
    os::Result AdvanceTime(double seconds);
    double GetTime() const { return m_time; }

    // The same outputs and sets with copies of the first maxTracks tracks, their events (as
    // far as maxEvents allows) and the time. D3DERR_INVALIDCALL when the outputs or sets do
    // not fit the new maxima.
    os::Result CloneAnimationController(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents,
                                        AnimationController** clone) const;

private:
    friend os::Result CreateAnimationController(uint32_t, uint32_t, uint32_t, uint32_t, AnimationController**);

    struct Output {
        std::string frameName;
        Matrix* transformation;
    };

    struct Track {
        AnimationSet* set = nullptr;
        TrackDesc desc;
    };

    enum class EventTarget { Speed, Weight };

    struct Event {
        uint32_t track;
        EventTarget target;
        float value;
        double start;
        double duration;
        TransitionType transition;
        bool begun = false;
        float from = 0.0f;
    };

    AnimationController(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents);
    ~AnimationController() override;

    bool HasSet(const AnimationSet* set) const;
    os::Result KeyEvent(uint32_t track, EventTarget target, float value, double start, double duration,
                        TransitionType transition);
    void RunEvents();
    void WriteOutput(const Output& output) const;

    uint32_t m_maxOutputs;
    uint32_t m_maxSets;
    uint32_t m_maxEvents;
    std::vector<Output> m_outputs;
    std::vector<AnimationSet*> m_sets;
    std::vector<Track> m_tracks;
    std::vector<Event> m_events;
    double m_time = 0.0;
};

os::Result CreateAnimationController(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents,
                                     AnimationController** controller);

}  // namespace gfx
