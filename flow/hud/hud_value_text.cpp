/*
 * Turns a game value into the text a HUD element draws. HudValueText rejects a slot without a
 * value, then TypedText picks the reading of the slot's untyped pointer from its data type and
 * hands whole numbers to IntText and fractional ones to FloatText. Those two share one numbering
 * of display formats, so the format tables must keep their order and length. Types other than
 * numbers ignore the format. The result is cut to the length limit last, whatever produced it.
 */
#include "flow/hud/hud_value_text.h"

#include <cmath>

#include "basics/vector3.h"
#include "game/entities/entity.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr int32_t kLastPlainFormat = 2;
constexpr int32_t kClockFormat = 11;
constexpr int32_t kTimeStampFormat = 12;

constexpr const char16_t* kPaddedInts[] = {u"%04d", u"%05d", u"%06d", u"%07d", u"%08d"};
constexpr const char16_t* kDecimalInts[] = {u"%d.0", u"%d.00", u"%d.000"};
constexpr const char16_t* kPaddedFloats[] = {u"%04.f", u"%05.f", u"%06.f", u"%07.f", u"%08.f"};
constexpr const char16_t* kDecimalFloats[] = {u"%0.1f", u"%0.2f", u"%0.3f"};
constexpr const char16_t* kInputDevices[] = {u"Keyboard/Mouse", u"Joystick", u"Xbox/PC Joystick", u"Touch"};

// The enumerations' type codes.
constexpr int32_t kFirstEnumeration = 12;
constexpr int32_t kLastEnumeration = 24;
// Formats 3 to 7 pad, 8 to 10 give decimals.
constexpr int32_t kFirstPadded = 3;
constexpr int32_t kFirstDecimal = 8;

// The tests run from the lowest format up, so each subtraction below gives an index inside its
// table. Formats up to 2, negative ones included, print the bare number, and a format above 12
// gives an empty text.
std::u16string IntText(int32_t v, int32_t format) {
    if (format <= kLastPlainFormat) return os::FormatWide(u"%d", v);
    // Format 3 takes entry 0, so 42 becomes "0042"; format 7 takes the last entry, eight places
    // wide.
    if (format < kFirstDecimal) return os::FormatWide(kPaddedInts[format - kFirstPadded], v);
    // The decimals are literal zeros after the whole number: format 9 takes entry 1 and turns 42
    // into "42.00".
    if (format < kClockFormat) return os::FormatWide(kDecimalInts[format - kFirstDecimal], v);
    if (format == kClockFormat) return os::FormatWide(u"%00d:%00d:%00d", v, (v / 60) % 60, v % 60);
    if (format == kTimeStampFormat) return os::FormatWide(u"HH:MM:SS:%00d", v);
    return {};
}

std::u16string FloatText(double v, int32_t format) {
    if (format <= kLastPlainFormat) return os::FormatWide(u"%0.2f", v);
    // The precision is zero, so the value is rounded to a whole number before it is padded: 3.7 in
    // format 3 becomes "0004".
    if (format < kFirstDecimal) return os::FormatWide(kPaddedFloats[format - kFirstPadded], v);
    if (format < kClockFormat) return os::FormatWide(kDecimalFloats[format - kFirstDecimal], v);
    if (format == kClockFormat)
        return os::FormatWide(u"%00.f:%00.f:%00.f", v, std::fmod(v / 60.0, 60.0), std::fmod(v, 60.0));
    if (format == kTimeStampFormat) return os::FormatWide(u"HH:MM:SS:%00.f", v);
    return {};
}

// An area is stored as its two corners.
std::u16string AreaText(const float* area) {
    return os::FormatWide(u"X:%0.2f - %0.2f, Y:%0.2f - %0.2f, Z:%0.2f - %0.2f", area[0], area[3], area[1], area[4],
                          area[2], area[5]);
}

std::u16string ObjectName(const CEntity* object) { return object ? object->GetName() : u""; }

std::u16string InputDeviceName(int32_t device) {
    // Codes 0 to 3 have a name; anything else gives an empty text instead of a read past the
    // table.
    if (device < 0 || device >= static_cast<int32_t>(std::size(kInputDevices))) return {};
    return kInputDevices[device];
}

std::u16string TypedText(const PropertySlot& slot, int32_t format) {
    const void* value = slot.value;
    const auto asInt = [value] { return *static_cast<const int32_t*>(value); };
    switch (slot.dataType) {
        case DataType::Int:
            return IntText(asInt(), format);
        case DataType::Float:
            return FloatText(*static_cast<const float*>(value), format);
        case DataType::Time:
            return FloatText(*static_cast<const double*>(value), format);
        case DataType::Bool:
            return *static_cast<const uint8_t*>(value) ? u"true" : u"false";
        case DataType::String:
            // The slot points at the characters themselves, while the enemy case below holds a
            // pointer to an entity pointer and needs one more dereference.
            return os::FormatWide(u"%s", static_cast<const char16_t*>(value));
        case DataType::ActiveArea:
            return AreaText(static_cast<const float*>(value));
        case DataType::CurrentEnemy:
            return ObjectName(*static_cast<const CEntity* const*>(value));
        case DataType::InputDevice:
            return InputDeviceName(asInt());
        default:
            break;
    }
    const int32_t code = static_cast<int32_t>(slot.dataType);
    if (IsVectorType(slot.dataType)) {
        const auto& v = *static_cast<const CVector3*>(value);
        return os::FormatWide(u"%0.2f, %0.2f, %0.2f", v.x, v.y, v.z);
    }
    // Reached only by types the switch did not handle; codes 12 to 24 print as their number.
    if (code >= kFirstEnumeration && code <= kLastEnumeration) return os::FormatWide(u"%d", asInt());
    return {};
}

}  // namespace

std::u16string HudValueText(const PropertySlot& slot, int32_t displayFormat) {
    if (!slot.value) return {};
    return os::CutUtf16(TypedText(slot, displayFormat), kHudValueTextUnits);
}
