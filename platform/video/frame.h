#pragma once
// One decoded picture of a clip.
#include <cstdint>
#include <vector>

namespace video {

class Frame {
public:
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool IsReady() const { return m_ready; }
    // Counted from 0 at the start of the clip.
    int GetFrameNumber() const { return m_number; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Width x height pixels of 3 bytes (red, green, blue) in rows of exactly the width.
    const uint8_t* GetBuffer() const { return m_pixels.data(); }

private:
    friend class Clip;

    Frame(int width, int height)
        : m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3), m_width(width), m_height(height) {}

    std::vector<uint8_t> m_pixels;
    int m_width;
    int m_height;
    int m_number = 0;
    bool m_ready = false;
};

}  // namespace video
