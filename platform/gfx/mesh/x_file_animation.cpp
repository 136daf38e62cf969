// The animation controller of an X file's scene: its sets, and the frames they move.
#include <algorithm>
#include <vector>

#include "platform/gfx/mesh/x_file_parts.h"

namespace gfx {

namespace {

// What a file without an AnimTicksPerSecond record counts in.
constexpr double kDefaultTicksPerSecond = 4800.0;
constexpr uint32_t kTracks = 2;
constexpr uint32_t kEvents = 30;

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

std::vector<Vec3Key> Vec3Keys(const aiVectorKey* keys, unsigned count) {
    std::vector<Vec3Key> out;
    for (unsigned i = 0; i < count; ++i)
        out.push_back({keys[i].mTime, {keys[i].mValue.x, keys[i].mValue.y, keys[i].mValue.z}});
    SortByTime(out);
    return out;
}

std::vector<QuaternionKey> RotationKeys(const aiQuatKey* keys, unsigned count) {
    std::vector<QuaternionKey> out;
    for (unsigned i = 0; i < count; ++i) {
        const aiQuaternion& q = keys[i].mValue;
        out.push_back({keys[i].mTime, {q.x, q.y, q.z, q.w}});
    }
    SortByTime(out);
    return out;
}

os::Result MakeSet(const aiAnimation& source, AnimationSet** set) {
    std::vector<FrameAnimation> animations;
    for (unsigned c = 0; c < source.mNumChannels; ++c) {
        const aiNodeAnim& channel = *source.mChannels[c];
        animations.push_back({channel.mNodeName.C_Str(), Vec3Keys(channel.mScalingKeys, channel.mNumScalingKeys),
                              RotationKeys(channel.mRotationKeys, channel.mNumRotationKeys),
                              Vec3Keys(channel.mPositionKeys, channel.mNumPositionKeys)});
    }
    const double ticks = source.mTicksPerSecond > 0.0 ? source.mTicksPerSecond : kDefaultTicksPerSecond;
    return CreateAnimationSet(source.mName.C_Str(), ticks, std::move(animations), set);
}

// The frames that some set animates, each once, in the order the sets name them.
std::vector<Frame*> AnimatedFrames(const aiScene& scene, Frame* root) {
    std::vector<Frame*> frames;
    for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
        const aiAnimation& animation = *scene.mAnimations[a];
        for (unsigned c = 0; c < animation.mNumChannels; ++c) {
            Frame* frame = FrameFind(root, animation.mChannels[c]->mNodeName.C_Str());
            if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
        }
    }
    return frames;
}

os::Result FillController(const aiScene& scene, Frame* root, AnimationController& controller) {
    for (Frame* frame : AnimatedFrames(scene, root)) {
        const os::Result result = controller.RegisterAnimationOutput(frame->name, &frame->transformation);
        if (os::Failed(result)) return result;
    }
    for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
        AnimationSet* set = nullptr;
        os::Result result = MakeSet(*scene.mAnimations[a], &set);
        if (os::Succeeded(result)) result = controller.RegisterAnimationSet(set);
        ReleaseAndClear(set);
        if (os::Failed(result)) return result;
    }
    controller.SetTrackAnimationSet(0, controller.GetAnimationSet(0));
    return controller.SetTrackEnable(0, true);
}

}  // namespace

os::Result BuildAnimationController(const aiScene& scene, Frame* root, AnimationController** controller) {
    *controller = nullptr;
    if (scene.mNumAnimations == 0) return os::S_OK;
    const auto outputs = static_cast<uint32_t>(AnimatedFrames(scene, root).size());
    AnimationController* made = nullptr;
    os::Result result = CreateAnimationController(outputs, scene.mNumAnimations, kTracks, kEvents, &made);
    if (os::Succeeded(result)) result = FillController(scene, root, *made);
    if (os::Failed(result)) {
        ReleaseAndClear(made);
        return result;
    }
    *controller = made;
    return os::S_OK;
}

}  // namespace gfx
