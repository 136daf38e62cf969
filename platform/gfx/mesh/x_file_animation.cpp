// The animation controller of an X file's animation sets, and the frames they move.
#include <algorithm>
#include <vector>

#include "platform/gfx/mesh/x_file_parts.h"

namespace gfx {

namespace {

// What a file without an AnimTicksPerSecond record counts in.
constexpr double kDefaultTicksPerSecond = 4800.0;
constexpr uint32_t kTracks = 2;
constexpr uint32_t kEvents = 30;

// The sort is stable because times can tie once several animations of one frame have been joined:
// keys at 0, 10 followed by 5, 10 become 0, 5, 10, 10, with the two at 10 still in file order.
template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

os::Result MakeSet(const XFileAnimationSet& source, double ticksPerSecond, AnimationSet** set) {
    // The contents are const, so the keys are sorted in a copy, which is then moved into the new
    // set.
    std::vector<FrameAnimation> animations = source.animations;
    for (FrameAnimation& animation : animations) {
        SortByTime(animation.scaleKeys);
        SortByTime(animation.rotationKeys);
        SortByTime(animation.translationKeys);
    }
    return CreateAnimationSet(source.name, ticksPerSecond, std::move(animations), set);
}

// The frames that some set animates, each once, in the order the sets name them.
std::vector<Frame*> AnimatedFrames(const XFileContents& contents, Frame* root) {
    std::vector<Frame*> frames;
    for (const XFileAnimationSet& set : contents.sets) {
        for (const FrameAnimation& animation : set.animations) {
            Frame* frame = FrameFind(root, animation.frameName);
            // A name with no frame in the tree is passed over, and a frame animated by several
            // sets is listed once.
            if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
        }
    }
    return frames;
}

os::Result FillController(const XFileContents& contents, Frame* root, AnimationController& controller) {
    for (Frame* frame : AnimatedFrames(contents, root)) {
        // The controller gets the address of the frame's own matrix, which is why the tree must
        // exist first.
        const os::Result result = controller.RegisterAnimationOutput(frame->name, &frame->transformation);
        if (os::Failed(result)) return result;
    }
    // Zero, a negative number and a NaN all fail this test and take the default.
    const double ticks = contents.ticksPerSecond > 0.0 ? contents.ticksPerSecond : kDefaultTicksPerSecond;
    for (const XFileAnimationSet& source : contents.sets) {
        AnimationSet* set = nullptr;
        os::Result result = MakeSet(source, ticks, &set);
        if (os::Succeeded(result)) result = controller.RegisterAnimationSet(set);
        // The local reference is dropped whether or not registering worked; the registered set is
        // read back from the controller below.
        ReleaseAndClear(set);
        if (os::Failed(result)) return result;
    }
    // Set 0 exists here, since BuildAnimationController returns early for a file without sets.
    controller.SetTrackAnimationSet(0, controller.GetAnimationSet(0));
    return controller.SetTrackEnable(0, true);
}

}  // namespace

os::Result BuildAnimationController(const XFileContents& contents, Frame* root, AnimationController** controller) {
    *controller = nullptr;
    if (contents.sets.empty()) return os::S_OK;
    // The same search gives the count here and the registrations in FillController, so the
    // controller is made with room for exactly the outputs it gets.
    const auto outputs = static_cast<uint32_t>(AnimatedFrames(contents, root).size());
    const auto sets = static_cast<uint32_t>(contents.sets.size());
    AnimationController* made = nullptr;
    os::Result result = CreateAnimationController(outputs, sets, kTracks, kEvents, &made);
    if (os::Succeeded(result)) result = FillController(contents, root, *made);
    if (os::Failed(result)) {
        ReleaseAndClear(made);
        return result;
    }
    *controller = made;
    return os::S_OK;
}

}  // namespace gfx
