#pragma once
// Ogg files of a Theora video stream, with or without a Vorbis sound stream, encoded with
// the codecs' own encoders.
#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

struct TheoraClip {
    int width = 32;
    int height = 16;
    // Where the picture lies inside the coded frame, which is padded to whole 16-pixel blocks.
    int pictureX = 0;
    int pictureY = 0;
    int fpsNumerator = 16;
    int fpsDenominator = 1;
    int frames = 8;
    // At most this many frames from one keyframe to the next (64 at most).
    int keyframeInterval = 64;
    // The colour of picture pixel (x, y) of a frame.
    std::function<Rgb(int frame, int x, int y)> pixel = [](int, int, int) { return Rgb{128, 128, 128}; };
    // The coded frame around the picture.
    Rgb border{255, 0, 255};
    // No sound stream while 0.
    int audioChannels = 0;
    int audioRate = 22050;
    // Interleaved; its length need not match the pictures'.
    std::vector<float> audio;
};

// Pages in time order: the stream headers first, then for each frame the sound up to its
// end followed by the frame itself.
std::vector<uint8_t> EncodeTheoraClip(const TheoraClip& clip);

}  // namespace testsupport
