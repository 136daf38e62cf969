/*
 * Writes variable records, singly or as a table led by the variable count and the next id. The
 * record's version decides which optional fields appear, and its data type decides the form of the
 * value and whether a range may follow.
 */
#include "tests/support/variable_writer.h"

namespace testsupport {

namespace {

// Stands for "use the text's size". It is not -1, so that a test can store -1 and other small
// negative counts as damage.
constexpr int32_t kNoCount = -1000;

void Text(BinaryWriter& out, const std::u16string& text, int32_t count) {
    out.Int32(count == kNoCount ? static_cast<int32_t>(text.size()) : count).Units(text);
}

void Value(BinaryWriter& out, const VariableRecordFields& f) {
    switch (f.dataType) {
        case 1:
            out.Int32(f.intValue);
            break;
        case 2:
            out.Float(f.floatValue);
            break;
        case 3:
            out.Byte(f.boolValue);
            break;
        case 4:
            Text(out, f.textValue, kNoCount);
            break;
        case 27:
            // Copies the value's bytes as they lie in memory, so the byte order is the host's.
            out.Bytes(std::string_view(reinterpret_cast<const char*>(&f.timeValue), sizeof f.timeValue));
            break;
        default:
            // Types 5 to 9 share the vector form; any other unlisted type writes no value at all.
            if (f.dataType >= 5 && f.dataType <= 9) out.Vector3(f.vectorValue[0], f.vectorValue[1], f.vectorValue[2]);
    }
}

}  // namespace

BinaryWriter& AppendVariableRecord(BinaryWriter& out, const VariableRecordFields& f) {
    out.Int32(f.version);
    if (f.version >= 2) out.Int32(f.id);
    out.Int32(f.tag).Int32(f.dataType);
    Text(out, f.name, f.nameCount);
    Value(out, f);
    // Only types 1, 2 and 27 carry a range, and only from version 3: a version 2 integer ends at
    // its value.
    const bool ranged = f.dataType == 1 || f.dataType == 2 || f.dataType == 27;
    if (f.version >= 3 && ranged) out.Float(f.minimum).Float(f.maximum);
    if (f.version >= 4) Text(out, f.startText, f.startTextCount);
    return out;
}

BinaryWriter VariableTable(int32_t nextId, const std::vector<VariableRecordFields>& variables) {
    BinaryWriter out;
    out.Int32(static_cast<int32_t>(variables.size())).Int32(nextId);
    for (const VariableRecordFields& fields : variables) AppendVariableRecord(out, fields);
    return out;
}

}  // namespace testsupport
