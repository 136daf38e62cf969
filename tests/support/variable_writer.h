#pragma once
// Stored user variables and their table, as the behaviour file and the saved game embed them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct VariableRecordFields {
    int32_t version = 4;
    int32_t id = 12;
    int32_t tag = 3;
    int32_t dataType = 1;
    std::u16string name = u"Score";
    // The value as its type stores it: a byte, an int32, a float, eight bytes of a double,
    // a counted text or three floats.
    int32_t intValue = 250;
    float floatValue = 2.5f;
    double timeValue = 90.5;
    uint8_t boolValue = 1;
    std::u16string textValue = u"Hello";
    std::array<float, 3> vectorValue{1, 2, 3};
    float minimum = -5;
    float maximum = 500;
    std::u16string startText = u"42";
    // Counts written in place of the texts' own lengths, to store damaged records.
    int32_t nameCount = -1000, startTextCount = -1000;
};

BinaryWriter& AppendVariableRecord(BinaryWriter& out, const VariableRecordFields& fields = {});
BinaryWriter VariableTable(int32_t nextId, const std::vector<VariableRecordFields>& variables);

}  // namespace testsupport
