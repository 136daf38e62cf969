/*
 * Plays animation sets on weighted tracks and writes the blended pose into matrices owned by the
 * caller. Outputs and sets are registered first, then sets are put on tracks and changes of speed
 * or weight may be keyed. AdvanceTime drives it: it moves the shared clock, runs the keyed events,
 * advances the enabled tracks and rewrites the outputs. The setters alone leave the matrices as
 * they are until the next AdvanceTime.
 */
#include "platform/gfx/mesh/animation_controller.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace gfx {

namespace {

// Fraction of the transition done, held to [0, 1]; a duration of zero or less counts as finished.
// Easing uses 3t^2 - 2t^3, so a quarter of the way gives 0.0625 * 2.5 = 0.15625.
float Progress(double now, double start, double duration, TransitionType transition) {
    const double linear = duration > 0.0 ? std::clamp((now - start) / duration, 0.0, 1.0) : 1.0;
    const double t = transition == TransitionType::EaseInEaseOut ? linear * linear * (3.0 - 2.0 * linear) : linear;
    return static_cast<float>(t);
}

float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace

// The tracks exist from the start, so their indices are valid at once; the other three limits are
// only checked as entries are added.
AnimationController::AnimationController(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents)
    : m_maxOutputs(maxOutputs), m_maxSets(maxSets), m_maxEvents(maxEvents), m_tracks(maxTracks) {}

AnimationController::~AnimationController() {
    // Gives back the reference that RegisterAnimationSet took for each set.
    for (AnimationSet* set : m_sets) set->Release();
}

// The pointer is kept and written through on later advances, so the matrix must outlive its use
// here. A frame name can be registered once.
os::Result AnimationController::RegisterAnimationOutput(std::string_view frameName, Matrix* transformation) {
    if (transformation == nullptr || m_outputs.size() >= m_maxOutputs) return os::D3DERR_INVALIDCALL;
    const bool taken = std::any_of(m_outputs.begin(), m_outputs.end(),
                                   [&](const Output& output) { return output.frameName == frameName; });
    if (taken) return os::D3DERR_INVALIDCALL;
    m_outputs.push_back({std::string(frameName), transformation});
    return os::S_OK;
}

bool AnimationController::HasSet(const AnimationSet* set) const {
    return std::find(m_sets.begin(), m_sets.end(), set) != m_sets.end();
}

os::Result AnimationController::RegisterAnimationSet(AnimationSet* set) {
    // Refusing duplicates keeps one reference per entry, which the destructor relies on.
    if (set == nullptr || HasSet(set) || m_sets.size() >= m_maxSets) return os::D3DERR_INVALIDCALL;
    set->AddRef();
    m_sets.push_back(set);
    return os::S_OK;
}

// Returned without an AddRef, so the caller must take its own reference to keep the set beyond the
// controller.
AnimationSet* AnimationController::GetAnimationSet(uint32_t index) const {
    return index < m_sets.size() ? m_sets[index] : nullptr;
}

os::Result AnimationController::SetTrackAnimationSet(uint32_t track, AnimationSet* set) {
    // A track accepts only registered sets, which the controller holds a reference to; null
    // empties the track.
    if (track >= m_tracks.size() || (set != nullptr && !HasSet(set))) return os::D3DERR_INVALIDCALL;
    m_tracks[track].set = set;
    return os::S_OK;
}

AnimationSet* AnimationController::GetTrackAnimationSet(uint32_t track) const {
    return track < m_tracks.size() ? m_tracks[track].set : nullptr;
}

// A disabled track holds its position and drops out of the blend, but its keyed events still run.
os::Result AnimationController::SetTrackEnable(uint32_t track, bool enable) {
    if (track >= m_tracks.size()) return os::D3DERR_INVALIDCALL;
    m_tracks[track].desc.enabled = enable;
    return os::S_OK;
}

os::Result AnimationController::SetTrackSpeed(uint32_t track, float speed) {
    if (track >= m_tracks.size()) return os::D3DERR_INVALIDCALL;
    m_tracks[track].desc.speed = speed;
    return os::S_OK;
}

os::Result AnimationController::SetTrackWeight(uint32_t track, float weight) {
    if (track >= m_tracks.size()) return os::D3DERR_INVALIDCALL;
    m_tracks[track].desc.weight = weight;
    return os::S_OK;
}

os::Result AnimationController::SetTrackPosition(uint32_t track, double position) {
    if (track >= m_tracks.size()) return os::D3DERR_INVALIDCALL;
    m_tracks[track].desc.position = position;
    return os::S_OK;
}

os::Result AnimationController::GetTrackDesc(uint32_t track, TrackDesc* desc) const {
    if (track >= m_tracks.size() || desc == nullptr) return os::D3DERR_INVALIDCALL;
    *desc = m_tracks[track].desc;
    return os::S_OK;
}

// The start is on the controller's clock, not the track's position. Checking the track here lets
// RunEvents index m_tracks without a test.
os::Result AnimationController::KeyEvent(uint32_t track, EventTarget target, float value, double start, double duration,
                                         TransitionType transition) {
    if (track >= m_tracks.size() || m_events.size() >= m_maxEvents) return os::D3DERR_INVALIDCALL;
    m_events.push_back({track, target, value, start, duration, transition});
    return os::S_OK;
}

os::Result AnimationController::KeyTrackSpeed(uint32_t track, float speed, double start, double duration,
                                              TransitionType transition) {
    return KeyEvent(track, EventTarget::Speed, speed, start, duration, transition);
}

os::Result AnimationController::KeyTrackWeight(uint32_t track, float weight, double start, double duration,
                                               TransitionType transition) {
    return KeyEvent(track, EventTarget::Weight, weight, start, duration, transition);
}

os::Result AnimationController::UnkeyAllTrackEvents(uint32_t track) {
    if (track >= m_tracks.size()) return os::D3DERR_INVALIDCALL;
    // A change under way stops where it is: the track keeps the speed or weight last written.
    std::erase_if(m_events, [&](const Event& event) { return event.track == track; });
    return os::S_OK;
}

// Applies events in the order they were keyed, so where two drive the same value the later one has
// the last word.
void AnimationController::RunEvents() {
    for (Event& event : m_events) {
        if (event.start > m_time) continue;
        float& value =
            event.target == EventTarget::Speed ? m_tracks[event.track].desc.speed : m_tracks[event.track].desc.weight;
        // The starting value is read when the event first runs, not when it was keyed. From weight
        // 0.2 to 1, start 2 and duration 4, a linear event gives 0.2 + 0.8 * 0.25 = 0.4 at time 3.
        if (!event.begun) {
            event.begun = true;
            event.from = value;
        }
        value =
            event.from + (event.value - event.from) * Progress(m_time, event.start, event.duration, event.transition);
    }
    // Removal follows the write, so even an event passed over in one long step has applied its
    // final value.
    std::erase_if(m_events, [&](const Event& event) { return event.begun && m_time >= event.start + event.duration; });
}

// Sums scale, rotation and translation over the contributing tracks by weight, then builds one
// matrix from the result.
void AnimationController::WriteOutput(const Output& output) const {
    float total = 0.0f;
    Vec3 scale{};
    Vec3 translation{};
    Quaternion rotation{};
    bool first = true;
    Quaternion reference{};
    for (const Track& track : m_tracks) {
        uint32_t animation = 0;
        // The negated test also skips a NaN weight and keeps total above zero for the divisions
        // below.
        if (!track.desc.enabled || track.set == nullptr || !(track.desc.weight > 0.0f)) continue;
        if (!track.set->FindAnimation(output.frameName, &animation)) continue;
        Vec3 s{}, t{};
        Quaternion r{};
        track.set->GetSRT(track.set->GetPeriodicPosition(track.desc.position), animation, &s, &r, &t);
        // The first contributing track fixes the side on which the later quaternions are blended.
        if (first) reference = r;
        first = false;
        // q and -q are one rotation; blend them on the same side.
        const float w = Dot(r, reference) < 0.0f ? -track.desc.weight : track.desc.weight;
        // Scale and translation take the plain weight; the sign flip belongs to the rotation
        // alone.
        total += track.desc.weight;
        scale = scale + s * track.desc.weight;
        translation = translation + t * track.desc.weight;
        rotation = {rotation.x + r.x * w, rotation.y + r.y * w, rotation.z + r.z * w, rotation.w + r.w * w};
    }
    // With no contributing track the output matrix keeps its previous contents.
    if (first) return;
    // Weights need not add up to 1: translations 0 and 4 weighted 1 and 3 give 12 / 4 = 3. The
    // rotation sum is not divided, because MatrixRotationQuaternion normalises it.
    scale = scale * (1.0f / total);
    translation = translation * (1.0f / total);
    const Matrix scaled = MatrixMultiply(MatrixScaling(scale.x, scale.y, scale.z), MatrixRotationQuaternion(rotation));
    *output.transformation = MatrixMultiply(scaled, MatrixTranslation(translation.x, translation.y, translation.z));
}

os::Result AnimationController::AdvanceTime(double seconds) {
    // Time only runs forward; the negated comparison rejects NaN as well as negative steps.
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) return os::D3DERR_INVALIDCALL;
    m_time += seconds;
    // Runs before the tracks move, so a speed changed by an event applies to the whole of this
    // step.
    RunEvents();
    for (Track& track : m_tracks) {
        if (track.desc.enabled) track.desc.position += seconds * track.desc.speed;
    }
    for (const Output& output : m_outputs) WriteOutput(output);
    return os::S_OK;
}

// Copies the playing state into a new controller with its own limits. Outputs and sets must fit or
// the call fails, while surplus tracks and events are dropped. The clone writes to the same
// matrices as this controller.
os::Result AnimationController::CloneAnimationController(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks,
                                                         uint32_t maxEvents, AnimationController** clone) const {
    if (clone == nullptr) return os::D3DERR_INVALIDCALL;
    *clone = nullptr;
    if (m_outputs.size() > maxOutputs || m_sets.size() > maxSets) return os::D3DERR_INVALIDCALL;
    AnimationController* made = nullptr;
    const os::Result result = CreateAnimationController(maxOutputs, maxSets, maxTracks, maxEvents, &made);
    if (os::Failed(result)) return result;
    made->m_outputs = m_outputs;
    // Registering gives the clone its own references; the size check above keeps these calls
    // within maxSets.
    for (AnimationSet* set : m_sets) made->RegisterAnimationSet(set);
    const size_t tracks = std::min(m_tracks.size(), made->m_tracks.size());
    std::copy_n(m_tracks.begin(), tracks, made->m_tracks.begin());
    for (const Event& event : m_events) {
        // Events of dropped tracks are left out, since RunEvents would index past the clone's
        // tracks.
        if (event.track < tracks && made->m_events.size() < maxEvents) made->m_events.push_back(event);
    }
    // Event starts are measured on this clock, so copying it lets changes under way carry on from
    // the same point.
    made->m_time = m_time;
    *clone = made;
    return os::S_OK;
}

os::Result CreateAnimationController(uint32_t maxOutputs, uint32_t maxSets, uint32_t maxTracks, uint32_t maxEvents,
                                     AnimationController** controller) {
    if (controller == nullptr) return os::D3DERR_INVALIDCALL;
    *controller = nullptr;
    // An allocation failure becomes a result code, with the caller's pointer already null.
    try {
        *controller = new AnimationController(maxOutputs, maxSets, maxTracks, maxEvents);
    } catch (const std::bad_alloc&) {
        return os::E_OUTOFMEMORY;
    }
    return os::S_OK;
}

}  // namespace gfx
