/*
 * Holds device fonts in numbered slots, so callers keep an index and fetch the font through
 * GetCachedFont when they draw. FindOrCreateFont fills slots on demand; a slot's name marks it as
 * taken, apart from whether it holds a font at the moment. The device callbacks work on the same
 * slots: CreateDefaultFonts starts the list afresh, LoseFonts and ResetFonts bracket a device
 * reset, and DestroyFonts blanks the slots.
 */
#include "engine/graphics/font_cache.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "engine/graphics/graphics_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/font.h"
#include "platform/os/case_fold.h"
#include "platform/os/text_cut.h"

namespace {

constexpr int32_t kDotsPerInch = 96;
constexpr int32_t kPointsPerInch = 72;
constexpr uint8_t kClearTypeNaturalQuality = 6;
constexpr uint32_t kPreloadFirst = 32;
constexpr uint32_t kPreloadLast = 127;

// Fonts are let go by Release, not delete. The unique_ptr does not call this for a null font, so
// no check is needed.
struct ReleaseFontObject {
    void operator()(gfx::Font* font) const { font->Release(); }
};
// A font left in the cache at exit (its device never destroyed) is let go with the cache.
using CachedFont = std::unique_ptr<gfx::Font, ReleaseFontObject>;

struct FontSlot {
    CachedFont font;
    std::u16string name;
    int32_t size = 0;
    int32_t weight = 0;
};

// A deque keeps references to existing slots valid while new ones are added at the end.
std::deque<FontSlot> Slots;

// a x b / c rounded to the nearest, halves away from zero.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    // The 64-bit product cannot overflow, and half of c takes the sign of the result because
    // division truncates towards zero. For 11 points, 11 x 96 = 1056, plus 36 is 1092, and 1092 /
    // 72 gives 15, where the exact value is 14.67.
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = (product < 0) != (c < 0) ? -(c / 2) : c / 2;
    return static_cast<int32_t>((product + half) / c);
}

gfx::FontDesc Description(const std::u16string& faceName, int32_t height, int32_t weight, bool italic,
                          uint8_t quality) {
    gfx::FontDesc desc;
    desc.height = height;
    desc.weight = static_cast<uint32_t>(weight);
    desc.italic = italic;
    desc.quality = quality;
    os::CopyCutUtf16(desc.faceName, faceName);
    return desc;
}

// The first slot with an empty name, or a new one at the end.
size_t FreeSlot() {
    for (size_t i = 0; i < Slots.size(); ++i) {
        if (Slots[i].name.empty()) return i;
    }
    Slots.emplace_back();
    return Slots.size() - 1;
}

FontSlot* SlotAt(int32_t font) {
    return font >= 0 && static_cast<size_t>(font) < Slots.size() ? &Slots[static_cast<size_t>(font)] : nullptr;
}

}  // namespace

int32_t BoundFontPointSize(int32_t pointSize) { return std::clamp(pointSize, 0, kLargestFontPointSize); }

int32_t FindOrCreateFont(const char16_t* faceName, int32_t askedSize, bool italic, int32_t weight, bool clearType) {
    // Bounded before the search, so that a request for 900 looks for, and is stored as, 512 and
    // later requests for 900 match it.
    const int32_t pointSize = BoundFontPointSize(askedSize);
    const std::u16string name = faceName ? faceName : u"";
    for (size_t i = 0; i < Slots.size(); ++i) {
        const FontSlot& slot = Slots[i];
        if (!slot.name.empty() && os::ToLowerSimple(slot.name) == os::ToLowerSimple(name) && slot.size == pointSize && slot.weight == weight) {
            return static_cast<int32_t>(i);
        }
    }
    gfx::Device* device = framework::GetDevice();
    const size_t index = FreeSlot();
    FontSlot& slot = Slots[index];
    slot.font.reset();
    // By the Windows font convention a negative height is that of the em, not of the whole cell:
    // 12 points become -16.
    const gfx::FontDesc desc = Description(name, -MulDiv(pointSize, kDotsPerInch, kPointsPerInch), weight, italic,
                                           clearType ? kClearTypeNaturalQuality : 0);
    gfx::Font* made = nullptr;
    // On failure the name has not been set, so the slot stays free for the next attempt.
    if (device == nullptr || os::Failed(gfx::CreateFont(device, desc, &made))) return -1;
    slot.font.reset(made);
    slot.font->PreloadCharacters(kPreloadFirst, kPreloadLast);
    slot.name = name;
    slot.size = pointSize;
    slot.weight = weight;
    // Whole-number division: 10 gives 12 and 20 gives 25. A request met from the cache returns
    // earlier and leaves this value alone.
    FontLineHeight = pointSize + pointSize / 4;
    return static_cast<int32_t>(index);
}

int32_t GetFontTextWidth(const char16_t* text, int32_t font) {
    gfx::Font* cached = GetCachedFont(font);
    if (cached == nullptr) return 0;
    gfx::Rect rect{0, 0, 1024, 1024};
    // With the calc-rect flag the call draws nothing and writes the text's extent into rect; -1
    // means the text ends at its terminator.
    cached->DrawText(nullptr, text, -1, &rect, gfx::kTextCalcRect | gfx::kTextNoClip | gfx::kTextSingleLine, 0xFFFFFFFF);
    return rect.right - rect.left;
}

void ReleaseFont(int32_t font) {
    // FreeSlot goes by the name, which stays, so the slot is not handed out to another face.
    if (FontSlot* slot = SlotAt(font)) slot->font.reset();
}

int32_t GetFontCount() { return static_cast<int32_t>(Slots.size()); }

std::optional<CachedFontRecord> GetFontRecord(int32_t font) {
    const FontSlot* slot = SlotAt(font);
    if (!slot || slot->name.empty()) return std::nullopt;
    return CachedFontRecord{slot->name, slot->size, slot->weight};
}

gfx::Font* GetCachedFont(int32_t font) {
    const FontSlot* slot = SlotAt(font);
    return slot ? slot->font.get() : nullptr;
}

os::Result CreateDefaultFonts(gfx::Device& device) {
    DestroyFonts();
    Slots.clear();
    // The nameless slot 0 keeps Arial at index 1 and takes the next new font.
    Slots.emplace_back();
    FontSlot& arial = Slots.emplace_back();
    gfx::Font* made = nullptr;
    const os::Result result = gfx::CreateFont(&device, Description(u"Arial", 15, 700, false, 0), &made);
    if (os::Failed(result)) return result;
    arial.font.reset(made);
    arial.name = u"Arial";
    // Lets a request for Arial at 12 points and weight 700 match slot 1, though this font was made
    // with height 15 and not the -16 that the point size converts to.
    arial.size = 12;
    arial.weight = 700;
    return os::S_OK;
}

void ResetFonts() {
    for (FontSlot& slot : Slots) {
        if (slot.font) slot.font->OnResetDevice();
    }
}

// Belongs before the device's reset, with ResetFonts after it, so that the fonts can drop and
// rebuild their device resources under unchanged indices.
void LoseFonts() {
    for (FontSlot& slot : Slots) {
        if (slot.font) slot.font->OnLostDevice();
    }
}

void DestroyFonts() {
    // Assigning an empty slot releases the old font. The number of slots stays, so old indices
    // remain in range but give no font and no record.
    for (FontSlot& slot : Slots) slot = FontSlot{};
}
