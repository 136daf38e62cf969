/*
 * Keeps a typed variable with a separate field for each kind of value, and reads, writes and
 * resets it. The data type in the slot decides which field counts, and slot.value points at that
 * field inside the same object. Whatever changes the type or copies the slot therefore has to call
 * BindValue afterwards. ResetValue derives the value from the slot's text, which Load and Save
 * carry along with the current value.
 */
#include "game/definitions/variable.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "platform/os/text_cut.h"

namespace {

// Load and Save both ask this whether a record holds a minimum and maximum, so a change here
// changes the file layout.
bool HasRange(DataType type) { return type == DataType::Int || type == DataType::Float || type == DataType::Time; }

// The leading ASCII of a text, for the C library's number conversions; anything else ends it.
std::string Ascii(const char16_t* text) {
    std::string out;
    // The bound also ends a text that fills its field without a terminator.
    for (int32_t i = 0; i < kVariableTextUnits && text[i] && text[i] < 0x80; ++i) out += static_cast<char>(text[i]);
    return out;
}

// Digits count up to the first other character: "12abc" gives 12, an empty text 0. "3000000000" is
// clamped to 2147483647 instead of wrapping.
int32_t ParseInteger(const char16_t* text) {
    const long long value = std::strtoll(Ascii(text).c_str(), nullptr, 10);
    return static_cast<int32_t>(
        std::clamp<long long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

double ParseReal(const char16_t* text) { return std::strtod(Ascii(text).c_str(), nullptr); }

}  // namespace

Variable::Variable() { slot.maximum = kVariableDefaultMaximum; }

Variable::Variable(const Variable& other) {
    *this = other;
}

// Written by hand because the copied slot still points into the other variable; BindValue turns it
// to this one's own field.
Variable& Variable::operator=(const Variable& other) {
    if (this == &other) return *this;
    id = other.id;
    intValue = other.intValue;
    floatValue = other.floatValue;
    timeValue = other.timeValue;
    boolValue = other.boolValue;
    std::copy(std::begin(other.textValue), std::end(other.textValue), textValue);
    vectorValue = other.vectorValue;
    slot = other.slot;
    BindValue();
    return *this;
}

void Variable::BindValue() {
    switch (slot.dataType) {
        case DataType::Int:
            slot.value = &intValue;
            break;
        case DataType::Float:
            slot.value = &floatValue;
            break;
        case DataType::Bool:
            slot.value = &boolValue;
            break;
        case DataType::String:
            slot.value = textValue;
            break;
        case DataType::Time:
            slot.value = &timeValue;
            break;
        default:
            // The vector types share one field; an unknown type gets null, so the pointer never
            // leads to a field of the wrong type.
            slot.value = IsVectorType(slot.dataType) ? &vectorValue : nullptr;
    }
}

bool Variable::Load(CBinaryReader& file) {
    int32_t version = 0;
    file.ReadInt32(version);
    // A version 1 record has no id, so the variable keeps the one it had.
    if (version >= 2) file.ReadInt32(id);
    file.ReadInt32(slot.tag);
    int32_t type = 0;
    file.ReadInt32(type);
    slot.dataType = static_cast<DataType>(type);
    file.ReadCountedString(slot.name, StringCountRule::Refuse);
    // The size of the stored value depends on the type. An unknown type reads no value, and the
    // next field is taken from right after the name.
    switch (slot.dataType) {
        case DataType::Bool:
            file.ReadByte(boolValue);
            break;
        case DataType::Int:
            file.ReadInt32(intValue);
            break;
        case DataType::Float:
            file.ReadFloat(floatValue);
            break;
        case DataType::Time:
            file.ReadBytes(&timeValue, sizeof timeValue);
            break;
        case DataType::String:
            file.ReadCountedString(textValue, StringCountRule::Refuse);
            break;
        default:
            if (IsVectorType(slot.dataType)) file.ReadVector3(vectorValue);
    }
    // Defaults for records before version 3 and for types without a range; otherwise the file's
    // values replace them.
    slot.minimum = 0;
    slot.maximum = kVariableDefaultMaximum;
    if (version >= 3 && HasRange(slot.dataType)) {
        file.ReadFloat(slot.minimum);
        file.ReadFloat(slot.maximum);
    }
    // A text of the field's whole length is passed over and left empty.
    if (version >= 4) file.ReadCountedString(slot.text, StringCountRule::SkipLonger, kVariableTextUnits);
    BindValue();
    return true;
}

// Writes the fields in the order Load reads them, always with id, range and text where the type
// has them. A change to the layout has to be made in both, under a new version number.
bool Variable::Save(CBinaryWriter& file) const {
    file.WriteInt32(kVariableRecordVersion);
    file.WriteInt32(id);
    file.WriteInt32(slot.tag);
    file.WriteInt32(static_cast<int32_t>(slot.dataType));
    file.WriteCountedName(slot.name);
    switch (slot.dataType) {
        case DataType::Bool:
            file.WriteByte(boolValue);
            break;
        case DataType::Int:
            file.WriteInt32(intValue);
            break;
        case DataType::Float:
            file.WriteFloat(floatValue);
            break;
        case DataType::Time:
            file.WriteBytes(&timeValue, sizeof timeValue);
            break;
        case DataType::String:
            file.WriteCountedName(textValue);
            break;
        default:
            if (IsVectorType(slot.dataType)) file.WriteVector3(vectorValue);
    }
    if (HasRange(slot.dataType)) {
        file.WriteFloat(slot.minimum);
        file.WriteFloat(slot.maximum);
    }
    file.WriteCountedName(slot.text);
    return true;
}

// The stored range is not applied here, and vector types keep their current value.
void Variable::ResetValue() {
    switch (slot.dataType) {
        case DataType::Bool:
            // Only the first character counts: "1" gives 1, while "true" or an empty text gives 0.
            boolValue = slot.text[0] == u'1' ? 1 : 0;
            break;
        case DataType::Int:
            intValue = ParseInteger(slot.text);
            break;
        case DataType::Float:
            floatValue = static_cast<float>(ParseReal(slot.text));
            break;
        case DataType::Time:
            // Time keeps the parsed double, where Float narrows it.
            timeValue = ParseReal(slot.text);
            break;
        case DataType::String:
            os::CopyCutUtf16(textValue, slot.text);
            break;
        default:
            break;
    }
    BindValue();
}
