/*
 * Keeps the waiting texts in one fixed array with a count, shared by every caller. Adding copies a
 * text and its attributes into the next entry; drawing only reads, so a text is drawn again on
 * each pass over its font until ClearText is called.
 */
#include "engine/graphics/text_queue.h"

#include <cmath>

#include "platform/gfx/draw2d/text_helper.h"
#include "platform/os/text_cut.h"

namespace {

// Only the first QueueCount entries are valid. Those behind them may hold old texts, which does no
// harm because Append sets every field of an entry it takes.
QueuedText Queue[kTextQueueCapacity];
int32_t QueueCount = 0;

constexpr float kTextDepth = 0.4f;

void Append(const char16_t* text, int32_t x, int32_t y, const float (&scale)[3], float r, float g, float b, float a,
            int32_t font) {
    if (QueueCount >= kTextQueueCapacity) return;
    QueuedText& entry = Queue[QueueCount++];
    os::CopyCutUtf16(entry.text, text);
    entry.x = x;
    entry.y = y;
    entry.r = r;
    entry.g = g;
    entry.b = b;
    entry.a = a;
    for (int i = 0; i < 3; ++i) entry.scale[i] = scale[i];
    entry.font = font;
}

}  // namespace

void AddText(const char16_t* text, int32_t x, int32_t y, float r, float g, float b, float a, int32_t font) {
    Append(text, x, y, {1.0f, 1.0f, 1.0f}, r, g, b, a, font);
}

void AddScaledText(const char16_t* text, int32_t x, int32_t y, float scaleX, float scaleY, float scaleZ, float r,
                   float g, float b, float a, int32_t font) {
    // Dividing cancels the scaling of the position at drawing: x = 300 with scaleX 1.5 is stored
    // as 200.
    const float scaledX = static_cast<float>(x) / scaleX;
    const float scaledY = static_cast<float>(y) / scaleY;
    // Beyond the range of int32 the conversion would be undefined.
    constexpr float kLimit = 2147483520.0f;
    // The comparisons are negated so that NaN, which 0 / 0 gives, is refused along with the
    // infinity of 300 / 0.
    if (!(std::fabs(scaledX) <= kLimit) || !(std::fabs(scaledY) <= kLimit)) return;
    Append(text, static_cast<int32_t>(scaledX), static_cast<int32_t>(scaledY), {scaleX, scaleY, scaleZ}, r, g, b, a, font);
}

void ClearText() { QueueCount = 0; }

void DrawQueuedTexts(gfx::TextHelper& helper, int32_t font) {
    for (int32_t i = 0; i < QueueCount; ++i) {
        const QueuedText& entry = Queue[i];
        if (entry.font != font) continue;
        helper.SetInsertionPos(entry.x, entry.y);
        helper.SetForegroundColor(gfx::ColourValue{entry.r, entry.g, entry.b, entry.a});
        helper.SetTranslation(gfx::Vec3{0.0f, 0.0f, kTextDepth});
        helper.SetScaling(gfx::Vec3{entry.scale[0], entry.scale[1], entry.scale[2]});
        helper.DrawTextLine(entry.text);
    }
}

int32_t GetQueuedTextCount() { return QueueCount; }

const QueuedText* GetQueuedText(int32_t index) { return index >= 0 && index < QueueCount ? &Queue[index] : nullptr; }
