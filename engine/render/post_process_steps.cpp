/*
 * Holds the ordered list of steps that the chain runs each frame. Steps are added at the end and
 * read back by index, and the list stays as it is until ClearPostProcessChain empties it. Only
 * count tells which entries are live.
 */
#include <array>

#include "basics/logging.h"
#include "engine/render/post_process.h"
#include "engine/render/post_process_effect.h"

namespace {

struct StepList {
    std::array<PostProcessStep, kMaxPostProcessSteps> steps{};
    int32_t count = 0;
};

StepList& Steps() {
    static StepList list;
    return list;
}

// Levels name effects by index; one outside the table or on a free entry has nothing to run.
bool NamesAnEffect(int32_t effectIndex) {
    return effectIndex >= 0 && effectIndex < kPostProcessEffectCount && PostProcessEffectNames[effectIndex][0] != u'\0';
}

}  // namespace

// The old entries stay in the array, so a pointer got from GetPostProcessStep earlier will show
// whatever step is added in its place.
void ClearPostProcessChain() { Steps().count = 0; }

void AddPostProcessStep(int32_t effectIndex, float p0x, float p0y, float p0z, float p0w, float p1x, float p1y,
                        float p1z, float p1w) {
    StepList& list = Steps();
    // A step beyond the capacity is dropped without a message.
    if (list.count >= kMaxPostProcessSteps) return;
    if (!NamesAnEffect(effectIndex)) {
        LogSystemMessage("AddPostProcessStep: no post-processing effect %d.\n", effectIndex);
        return;
    }
    list.steps[list.count++] = PostProcessStep{{p0x, p0y, p0z, p0w}, {p1x, p1y, p1z, p1w}, effectIndex};
}

int32_t GetPostProcessStepCount() { return Steps().count; }

const PostProcessStep* GetPostProcessStep(int32_t index) {
    const StepList& list = Steps();
    return index >= 0 && index < list.count ? &list.steps[index] : nullptr;
}
