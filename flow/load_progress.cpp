#include "flow/load_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

LoadProgress::LoadProgress() : m_terminal(isatty(STDERR_FILENO) != 0) {
    // SEAM: the window's bar along the bottom of the client area is drawn by the device here
    // and at each step.
}

LoadProgress::~LoadProgress() {
    if (m_terminal && m_position > 0) std::fputs("\n", stderr);
}

void LoadProgress::Step() {
    m_position = std::min(m_position + 1, kSteps);
    Show();
}

void LoadProgress::Show() const {
    if (!m_terminal) return;
    std::fprintf(stderr, "\rLoading project: %3d%%", m_position * 100 / kSteps);
    std::fflush(stderr);
}
