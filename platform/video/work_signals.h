#pragma once
// What a manager's workers and its clips share: one lock over every clip's queues and the
// two wake-ups that go with it.
#include <condition_variable>
#include <mutex>

namespace video::detail {

struct WorkSignals {
    std::mutex mutex;
    // A clip may want decoding, or the workers are to stop.
    std::condition_variable work;
    // A worker is done with a clip.
    std::condition_variable idle;
};

}  // namespace video::detail
