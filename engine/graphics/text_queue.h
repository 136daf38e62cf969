#pragma once
// The on-screen texts that the HUD and the front end queue during an update, drawn font by
// font and emptied by the frame renderer.
#include <cstdint>

namespace gfx {
class TextHelper;
}  // namespace gfx

constexpr int32_t kTextQueueCapacity = 128;
constexpr int32_t kQueuedTextCapacity = 128;

struct QueuedText {
    char16_t text[kQueuedTextCapacity];
    int32_t x, y;
    float r, g, b, a;
    float scale[3];
    int32_t font;
};
static_assert(sizeof(QueuedText) == 296);

// At most 127 characters are kept; ignored while 128 texts are queued. Scale (1, 1, 1).
void AddText(const char16_t* text, int32_t x, int32_t y, float r, float g, float b, float a, int32_t font);
// Stores x / scale x and y / scale y truncated, as the scaling applies to the position too;
// ignored for a scale that leaves no finite position.
void AddScaledText(const char16_t* text, int32_t x, int32_t y, float scaleX, float scaleY, float scaleZ, float r,
                   float g, float b, float a, int32_t font);
void ClearText();
// The queued texts of one font, in queue order, each as one line at its place and colour,
// moved to depth 0.4 and scaled by its scale.
void DrawQueuedTexts(gfx::TextHelper& helper, int32_t font);

int32_t GetQueuedTextCount();
// Null outside the queue.
const QueuedText* GetQueuedText(int32_t index);
