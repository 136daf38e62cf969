/*
 * Draws one sprite so that it shows a game value in the way its display format picks: as repeated
 * copies, as a chosen frame or as a cropped part. DrawSpriteValue leaves early on a slot, format
 * or maximum that it cannot use, then turns the slot into a whole number and a float and works out
 * the left edge. The format finally selects DrawCopies, DrawFrame or DrawPart, which move the
 * sprite and render it.
 */
#include "flow/hud/hud_sprite_display.h"

#include <algorithm>

#include "basics/scalar_maths.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "game/entities/property_slot.h"
#include "platform/os/saturating_cast.h"

namespace {

// These numbers are stored in HUD files as the display format, so they must not be renumbered.
// DrawSpriteValue also relies on kRow being the lowest and kFrameByMaximum the highest.
enum Format : int32_t {
    kRow = 1,
    kColumn = 2,
    kFrameByValue = 3,
    kFrameByPercent = 4,
    kFrameByFraction = 5,
    kWidthByPercent = 6,
    kWidthByFraction = 7,
    kHeightByPercent = 8,
    kHeightByFraction = 9,
    kWidthByMaximum = 10,
    kHeightByMaximum = 11,
    kFrameByMaximum = 12,
};

constexpr int32_t kPivotLeft = 2;
constexpr int32_t kPivotTop = 4;
// A runaway value must not stall the frame: no more copies than this are drawn.
constexpr int32_t kMostCopies = 1024;

// The fraction formats use fv and the others v. Only a Float slot fills fv; for Int and Bool it
// stays 0.
struct Value {
    int32_t v = 0;
    float fv = 0.0f;
};

Value ReadValue(const PropertySlot& slot) {
    switch (slot.dataType) {
        case DataType::Int:
            return {*static_cast<const int32_t*>(slot.value), 0.0f};
        case DataType::Float: {
            const float f = *static_cast<const float*>(slot.value);
            // A value of 2.7 gives 2 for the counting formats and 2.7 for the fraction ones.
            return {os::TruncateToInt32(f), f};
        }
        case DataType::Bool:
            return {*static_cast<const uint8_t*>(slot.value), 0.0f};
        default:
            // Other types count as 0: a row or column has no copies, and a frame format shows
            // frame 0.
            return {};
    }
}

void DrawAt(CSprite& sprite, float x, float y, float z) {
    sprite.SetPosition(x, y, z, kSpriteSpaceScreen);
    sprite.Render();
}

void DrawCopies(CSprite& sprite, int32_t count, float x, float y, float z, float stepX, float stepY) {
    // Only the upper end needs a limit, as a count of 0 or less never enters the loop.
    const int32_t copies = std::min(count, kMostCopies);
    for (int32_t i = 0; i < copies; ++i)
        DrawAt(sprite, x + stepX * static_cast<float>(i), y + stepY * static_cast<float>(i), z);
}

// The frame is shown for this drawing only.
void DrawFrame(CSprite& sprite, float frame, float x, float y, float z) {
    const int32_t remembered = sprite.GetCurrentFrameIndex();
    // Negative values show the first frame.
    sprite.SetCurrentFrame(std::max(0, os::TruncateToInt32(frame)));
    DrawAt(sprite, x, y, z);
    sprite.SetCurrentFrame(remembered);
}

// The part from the top-left corner, never more than the frame nor less than nothing.
void DrawPart(CSprite& sprite, int32_t pivot, float width, float height, const SpriteDisplayPlace& place, float x) {
    // Measured in pixels of the source frame, not of the drawn size, so the sprite's scale plays
    // no part in the crop.
    const int32_t w = std::clamp(os::TruncateToInt32(width), 0, place.frameWidth);
    const int32_t h = std::clamp(os::TruncateToInt32(height), 0, place.frameHeight);
    sprite.SetScalePivot(pivot);
    if (w == 0 || h == 0) return;
    sprite.SetPosition(x, place.y, place.z, kSpriteSpaceScreen);
    sprite.RenderSubRect(w, h);
}

}  // namespace

void DrawSpriteValue(CSprite& sprite, const PropertySlot& slot, int32_t format, float maximum,
                     const SpriteDisplayPlace& place) {
    if (!slot.value || format < kRow || format > kFrameByMaximum) return;
    const bool byMaximum = format == kWidthByMaximum || format == kHeightByMaximum || format == kFrameByMaximum;
    // Written as a negation so that NaN leaves here too. The formats below divide by the maximum
    // and use it as the upper end of a clamp, which needs it above 0.
    if (byMaximum && !(maximum > 0.0f)) return;
    const Value value = ReadValue(slot);
    // Already cut to a whole number, so a Float of 99.9 counts as 99 in the percent and maximum
    // formats.
    const float v = static_cast<float>(value.v);
    const float dw = static_cast<float>(place.drawnWidth);
    const float dh = static_cast<float>(place.drawnHeight);
    const float w = static_cast<float>(place.frameWidth);
    const float h = static_cast<float>(place.frameHeight);
    const float frames = static_cast<float>(sprite.GetFrameCount());
    // Only a row grows sideways: five copies 30 wide make 150, so a centred row starts 75 left of
    // the middle. The other formats centre the width of a single sprite.
    const float rowWidth = format == kRow ? dw * v : dw;
    const float x = place.centred ? place.screenWidth * 0.5f - rowWidth * 0.5f : place.x;
    switch (format) {
        case kRow:
            DrawCopies(sprite, value.v, x, place.y, place.z, dw, 0.0f);
            return;
        case kColumn:
            DrawCopies(sprite, value.v, x, place.y, place.z, 0.0f, dh);
            return;
        case kFrameByValue:
            DrawFrame(sprite, std::min(v, frames), x, place.y, place.z);
            return;
        case kFrameByPercent:
            // With 10 frames, 50 percent picks frame 5; values outside 0 to 100 count as the
            // nearer end.
            DrawFrame(sprite, SnapToGrid(frames * std::clamp(v, 0.0f, 100.0f) * 0.01f, 1.0f), x, place.y, place.z);
            return;
        case kFrameByFraction:
            DrawFrame(sprite, SnapToGrid(frames * std::clamp(value.fv, 0.0f, 1.0f), 1.0f), x, place.y, place.z);
            return;
        case kFrameByMaximum:
            // With 10 frames and a maximum of 250, a value of 50 picks frame 2.
            DrawFrame(sprite, SnapToGrid(frames * std::clamp(v, 0.0f, maximum) / maximum, 1.0f), x, place.y, place.z);
            return;
        case kWidthByPercent:
            // Of a frame 200 wide, 25 percent leaves 50 columns. A value above 100 is not limited
            // here but by DrawPart, which stops at the full frame.
            DrawPart(sprite, kPivotLeft, w / 100.0f * v, h, place, x);
            return;
        case kWidthByFraction:
            DrawPart(sprite, kPivotLeft, w * value.fv, h, place, x);
            return;
        case kWidthByMaximum:
            // At a maximum of 80, a value of 20 shows 50 of 200 columns; 100 would give 250 and is
            // cut to 200 in DrawPart.
            DrawPart(sprite, kPivotLeft, w / maximum * v, h, place, x);
            return;
        case kHeightByPercent:
            // The height formats keep the full width and crop the rows, starting from the top
            // edge.
            DrawPart(sprite, kPivotTop, w, h / 100.0f * v, place, x);
            return;
        case kHeightByFraction:
            DrawPart(sprite, kPivotTop, w, h * value.fv, place, x);
            return;
        case kHeightByMaximum:
            DrawPart(sprite, kPivotTop, w, h / maximum * v, place, x);
            return;
        default:
            return;
    }
}
