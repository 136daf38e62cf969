/*
 * Turns a game value into the text an element shows. FormatValueText checks the slot, ValueText
 * picks a formatter by data type, and the display format chooses the pattern within it. The same
 * format number means something different when the element's sprite shows the value.
 */
#include "flow/front_end/front_end_value_text.h"

#include <cmath>
#include <string>

#include "game/entities/property_slot.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

// Indexed by format - 3, so format 3 shows 42 as 0042 and format 7 as 00000042.
const char16_t* const kPaddedInts[] = {u"%04d", u"%05d", u"%06d", u"%07d", u"%08d"};
// The precision is zero, so the value is rounded: 42.6 in format 3 becomes 0043.
const char16_t* const kPaddedFloats[] = {u"%04.f", u"%05.f", u"%06.f", u"%07.f", u"%08.f"};
// Indexed by format - 8. A whole number only gains zeros, 5 in format 9 becoming 5.00, while the
// float table shows real decimals, 1.5 becoming 1.50.
const char16_t* const kDecimalInts[] = {u"%d.0", u"%d.00", u"%d.000"};
const char16_t* const kDecimalFloats[] = {u"%0.1f", u"%0.2f", u"%0.3f"};
const char16_t* const kInputDevices[] = {u"Keyboard/Mouse", u"Joystick", u"XBox Controller", u"Touch"};

// The words of formats 13, 14 and 15; null for the others.
const char16_t* SwitchWord(int32_t format, bool on) {
    switch (format) {
        case 13:
            return on ? u"On" : u"Off";
        case 14:
            return on ? u"Enabled" : u"Disabled";
        case 15:
            return on ? u"True" : u"False";
        default:
            return nullptr;
    }
}

std::u16string IntText(int32_t v, int32_t format) {
    if (format == 2) return os::FormatWide(u"%d", v);
    if (format >= 3 && format <= 7) return os::FormatWide(kPaddedInts[format - 3], v);
    if (format >= 8 && format <= 10) return os::FormatWide(kDecimalInts[format - 8], v);
    if (format == 11) return os::FormatWide(u"%00d:%00d:%00d", v, (v / 60) % 60, v % 60);
    if (format == 12) return os::FormatWide(u"HH:MM:SS:%00d", v);
    // A whole number counts as on only above zero, so -1 in format 13 reads Off.
    if (const char16_t* word = SwitchWord(format, v > 0)) return word;
    // The range test protects the table, and a number outside 0 to 3 shows nothing.
    if (format == 16 && v >= 0 && v < 4) return kInputDevices[v];
    return {};
}

std::u16string FloatText(float v, int32_t format) {
    const double value = v;
    if (format == 2) return os::FormatWide(u"%0.2f", value);
    if (format >= 3 && format <= 7) return os::FormatWide(kPaddedFloats[format - 3], value);
    if (format >= 8 && format <= 10) return os::FormatWide(kDecimalFloats[format - 8], value);
    if (format == 11) {
        return os::FormatWide(u"%00.f:%00.f:%00.f", value, std::fmod(value / 60.0, 60.0), std::fmod(value, 60.0));
    }
    if (format == 12) return os::FormatWide(u"HH:MM:SS:%00.f", value);
    // Formats not handled above show nothing, and that includes the switch words of 13 to 15,
    // which exist only for whole numbers and Bools.
    return {};
}

std::u16string BoolText(bool v, int32_t format) {
    if (const char16_t* word = SwitchWord(format, v)) return word;
    // A Bool has text in every format, unlike the numbers.
    return v ? u"true" : u"false";
}

std::u16string BoundedText(const char16_t* text) {
    // Stops at kValueTextUnits even if no terminator has been met, which bounds how far a game
    // string is read.
    size_t units = 0;
    while (units < kValueTextUnits && text[units]) ++units;
    return std::u16string(text, units);
}

std::u16string ValueText(const PropertySlot& slot, int32_t format) {
    switch (slot.dataType) {
        case DataType::Int:
        case DataType::InputDevice:
            return IntText(*static_cast<const int32_t*>(slot.value), format);
        case DataType::Float:
            return FloatText(*static_cast<const float*>(slot.value), format);
        case DataType::Bool:
            return BoolText(*static_cast<const uint8_t*>(slot.value) != 0, format);
        case DataType::String:
            return BoundedText(static_cast<const char16_t*>(slot.value));
        default:
            return {};
    }
}

}  // namespace

void FormatValueText(const PropertySlot& slot, int32_t displayFormat, char16_t* text, size_t capacity) {
    if (capacity == 0) return;
    // Ends the text before the value is looked at, so a slot without a value leaves an empty
    // string and not old contents. A capacity of 0 writes nothing.
    text[0] = u'\0';
    if (!slot.value) return;
    os::CopyCutUtf16(text, capacity, ValueText(slot, displayFormat));
}
