/*
 * Tells of HUD record values that fall outside what drawing can use, by way of the reader's
 * ReportDamage, and changes none of them. The loader calls these checks while the record is still
 * being read, so the report lands on the right one. Seen, Drawable and CanNameAFont hold the rules
 * for positions, scales and font names; the other checks compare with their limits directly and
 * stay silent when a value passes.
 */
#include "flow/hud/hud_record_checks.h"

#include <cmath>
#include <string_view>

#include "engine/graphics/sprite.h"
#include "flow/hud/hud_elements.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

constexpr int32_t kLastSpriteGroup = 2;
constexpr int32_t kLastDisplayFormat = 12;
// The screen runs from 0 to 100 percent; an element a whole screen or more beyond it is never seen.
constexpr float kScreenPercent = 100.0f;
constexpr float kLargestScale = 1000.0f;
constexpr float kSmallestScale = 0.001f;

// Both ends are excluded: -99 and 199 pass, -100 and 200 do not. NaN and the infinities fail as
// well.
bool Seen(float percent) {
    return std::isfinite(percent) && percent > -kScreenPercent && percent < 2.0f * kScreenPercent;
}

// The sign is ignored, so a mirrored scale of -1 passes. Exactly 0 passes too, while 0.0005 is too
// small and 2000 too large.
bool Drawable(float scale) {
    const float size = std::fabs(scale);
    return std::isfinite(scale) && size <= kLargestScale && (size == 0.0f || size >= kSmallestScale);
}

bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// No font is named with a control character or half of a surrogate pair.
bool CanNameAFont(std::u16string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        if (IsControl(name[i]) || IsLowSurrogate(name[i])) return false;
        // The increment steps over the low half of a valid pair; otherwise the next turn would
        // take it for a stray one. The pair D83D DE00 passes, D83D alone fails. The length test
        // comes first, so nothing past the end is read.
        if (IsHighSurrogate(name[i]) && (i + 1 == name.size() || !IsLowSurrogate(name[++i]))) return false;
    }
    return true;
}

}  // namespace

void CheckHudSprite(CBinaryReader& in, int32_t group, int32_t spriteId, const CSprite* sprite) {
    // A group outside the range is reported alone, whatever the sprite is. With a valid group,
    // only a sprite that was made but has no frames is reported; a null one passes in silence.
    if (group < 0 || group > kLastSpriteGroup) {
        in.ReportDamage(os::FormatNarrow("a sprite group of %d, outside 0 to %d; the element has no sprite", group,
                                         kLastSpriteGroup));
    } else if (sprite && sprite->GetFrameCount() == 0) {
        in.ReportDamage(os::FormatNarrow("sprite %d of group %d, which the sprite sheets do not hold; nothing is drawn",
                                         spriteId, group));
    }
}

void CheckSpriteFormat(CBinaryReader& in, int32_t format) {
    if (format >= kAlwaysShownFormat && format <= kLastDisplayFormat) return;
    in.ReportDamage(os::FormatNarrow("a display format of %d, outside %d to %d; a value is not drawn", format,
                                     kAlwaysShownFormat, kLastDisplayFormat));
}

void CheckTextFormat(CBinaryReader& in, int32_t format) {
    // There is no lower limit as there is for sprites: -5 passes and 13 is reported.
    if (format <= kLastDisplayFormat) return;
    in.ReportDamage(
        os::FormatNarrow("a display format of %d, past %d; a number is written as no text", format, kLastDisplayFormat));
}

void CheckCentred(CBinaryReader& in, uint8_t centred) {
    // Drawing tests the flag only against 0, so a 2 is reported and still centres the element.
    if (centred <= 1) return;
    in.ReportDamage(os::FormatNarrow("a centred flag of %d, neither 0 nor 1; it is taken as set", centred));
}

void CheckPercentPosition(CBinaryReader& in, const CVector3& position) {
    // One coordinate out of range is enough for a report; z is not looked at.
    if (Seen(position.x) && Seen(position.y)) return;
    in.ReportDamage(os::FormatNarrow("a position of (%g, %g) percent, a screen or more beyond the screen; it is never seen",
                                     position.x, position.y));
}

void CheckScale(CBinaryReader& in, const CVector2& scale) {
    if (Drawable(scale.x) && Drawable(scale.y)) return;
    in.ReportDamage(os::FormatNarrow("a scale of (%g, %g), outside %g to %g either way", scale.x, scale.y,
                                     kSmallestScale, kLargestScale));
}

void CheckShownValue(CBinaryReader& in, const PropertyRef& value) {
    if (value.NamesAKind()) return;
    in.ReportDamage(os::FormatNarrow("a value of target kind %d, which names no kind of object; it shows nothing",
                                     static_cast<int32_t>(value.targetKind)));
}

void CheckFontFace(CBinaryReader& in, int32_t count, int32_t units, const char16_t* face) {
    // When the reader has run out of data, the count and the face may not come from the file, so
    // nothing is said about them.
    if (in.IsShort()) return;
    // One unit is kept for the terminator: a buffer of 64 units takes counts from 0 to 63.
    if (count < 0 || count >= units) {
        in.ReportDamage(os::FormatNarrow("a font face name of %d units, outside 0 to %d; the default font is used", count,
                                         units - 1));
    } else if (!CanNameAFont(face)) {
        // The name may hold the very control characters that were just refused, so it is made
        // printable before it goes into the log.
        in.ReportDamage(os::FormatNarrow("a font face name \"%s\" that no font can have; the default font is used",
                                         os::PrintableName(os::Utf16ToUtf8(face)).c_str()));
    }
}

void CheckPropertyName(CBinaryReader& in, const PropertyRef& value, const char16_t* name) {
    if (!value.ReachedObjectLacks(name)) return;
    in.ReportDamage(os::FormatNarrow("a property name \"%s\" that the value's object does not have; property %d is kept",
                                     os::PrintableName(os::Utf16ToUtf8(name)).c_str(), value.propertyIndex));
}
