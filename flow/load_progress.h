#pragma once
// The progress of loading a project: 45 steps, shown on a terminal as a line that is
// rewritten at each step.
#include <cstdint>

class LoadProgress {
public:
    static constexpr int32_t kSteps = 45;

    LoadProgress();
    // The line is ended when the progress goes.
    ~LoadProgress();
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    void Step();
    int32_t GetPosition() const { return m_position; }

private:
    void Show() const;

    int32_t m_position = 0;
    bool m_terminal = false;
};
