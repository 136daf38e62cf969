/*
 * Paints the parts of the 2D gizmo into a small RGBA picture and returns it as PNG bytes. All
 * strokes come down to Fill, which clips to the picture and overwrites without blending, so a
 * later stroke replaces an earlier one. The two public functions differ only in the parts they
 * place, and the rectangles within a picture do not overlap.
 */
#include "tools/gizmo-assets/gizmo_pictures.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "tests/support/image_writer.h"

namespace gizmo {

namespace {

using Rgba = std::array<uint8_t, 4>;

constexpr Rgba kRed = {230, 40, 40, 255};
constexpr Rgba kGreen = {40, 215, 50, 255};
constexpr Rgba kHighlight = {250, 220, 50, 255};
constexpr Rgba kWhite = {235, 235, 235, 255};
constexpr Rgba kOutline = {30, 30, 30, 255};
// The alpha of 90 is stored as it is, so the plate stays partly transparent in the PNG.
constexpr Rgba kPlate = {90, 140, 250, 90};

class Picture {
public:
    // Zero in all four channels is transparent black, which keeps unpainted pixels clear.
    Picture() : m_pixels(static_cast<size_t>(kPictureSize) * kPictureSize * 4, 0) {}

    // Pixels left <= x < right, top <= y < bottom.
    void Fill(int left, int top, int right, int bottom, const Rgba& colour) {
        for (int y = std::max(top, 0); y < std::min(bottom, kPictureSize); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, kPictureSize); ++x) Put(x, y, colour);
        }
    }

    void Outlined(int left, int top, int right, int bottom, const Rgba& colour) {
        Fill(left, top, right, bottom, kOutline);
        // The inner rectangle leaves one pixel of outline on each side.
        Fill(left + 1, top + 1, right - 1, bottom - 1, colour);
    }

    // An arrow along the strip, from its start to a head at its end.
    void RightArrow(int left, int top, int right, int bottom, const Rgba& colour) {
        const int middle = (top + bottom) / 2;
        const int head = bottom - top;
        Fill(left, middle - 1, right - head, middle + 1, colour);
        for (int x = right - head; x < right; ++x) {
            // Integer division narrows the head in steps: in a strip 8 high, the columns from
            // right - 8 onwards reach 4, 3, 3, 2, 2, 1, 1 and 0 pixels to either side of the
            // middle.
            const int reach = (right - x) * (bottom - top) / (2 * head);
            Fill(x, middle - reach, x + 1, middle + reach, colour);
        }
    }

    void UpArrow(int left, int top, int right, int bottom, const Rgba& colour) {
        const int middle = (left + right) / 2;
        const int head = right - left;
        Fill(middle - 1, top + head, middle + 1, bottom, colour);
        for (int y = top; y < top + head; ++y) {
            // RightArrow's head turned upwards: the + 1 makes the rows from the top reach 0, 1, 1,
            // 2, 2, 3, 3 and 4.
            const int reach = (y - top + 1) * (right - left) / (2 * head);
            Fill(middle - reach, y, middle + reach, y + 1, colour);
        }
    }

    void RightArm(int left, int top, int right, int bottom, const Rgba& colour) {
        const int middle = (top + bottom) / 2;
        Fill(left, middle - 1, right, middle + 1, colour);
        // Painted after the shaft, so that the square box and its outline cover the shaft's end.
        Outlined(right - (bottom - top), top, right, bottom, colour);
    }

    void UpArm(int left, int top, int right, int bottom, const Rgba& colour) {
        const int middle = (left + right) / 2;
        Fill(middle - 1, top, middle + 1, bottom, colour);
        Outlined(left, top, right, top + (right - left), colour);
    }

    std::vector<uint8_t> Png() const {
        return testsupport::EncodeImage(testsupport::ImageKind::Png, kPictureSize, kPictureSize, 4, m_pixels);
    }

private:
    void Put(int x, int y, const Rgba& colour) {
        // There is no bounds check here; Fill has already clipped x and y. Pixel (19, 68) starts
        // at byte (68 * 80 + 19) * 4 = 21836.
        std::copy(colour.begin(), colour.end(), m_pixels.begin() + (static_cast<std::ptrdiff_t>(y) * kPictureSize + x) * 4);
    }

    std::vector<uint8_t> m_pixels;
};

}  // namespace

// The parts' rectangles are the toolkit's (left, top, right, bottom).
std::vector<uint8_t> MovePartsPicture() {
    Picture picture;
    picture.Outlined(3, 66, 16, 78, kWhite);
    picture.RightArrow(19, 65, 74, 73, kRed);
    picture.UpArrow(9, 6, 17, 62, kGreen);
    // Each highlighted twin has the size of its plain part, here 8 by 56, so one can be shown in
    // place of the other.
    picture.RightArrow(19, 56, 74, 64, kHighlight);
    picture.UpArrow(0, 6, 8, 62, kHighlight);
    return picture.Png();
}

std::vector<uint8_t> ScalePartsPicture() {
    Picture picture;
    picture.Fill(20, 1, 72, 53, kPlate);
    picture.Outlined(3, 66, 16, 79, kWhite);
    picture.RightArm(19, 65, 74, 73, kRed);
    picture.UpArm(9, 6, 17, 62, kGreen);
    picture.RightArm(19, 56, 74, 64, kHighlight);
    picture.UpArm(0, 6, 8, 62, kHighlight);
    return picture.Png();
}

}  // namespace gizmo
