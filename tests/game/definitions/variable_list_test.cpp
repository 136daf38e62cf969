/*
 * Writes variable tables as bytes, loads them into a CVariableList and checks what each variable
 * holds. Most tests go through Read, which also proves that loading stops exactly at the end of
 * the table. The later tests reset variables to their starting texts, and save a list to load it
 * back. A variable keeps its value in a field of its own type, and its slot points at that field,
 * so several checks compare addresses as well as values.
 */
#include "game/definitions/variable_list.h"

#include <gtest/gtest.h>

#include <string>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "tests/support/variable_writer.h"

namespace {

using testsupport::VariableRecordFields;
using testsupport::VariableTable;

// The table read back from its bytes, with a sentinel word after it that must come next.
CVariableList Read(testsupport::BinaryWriter bytes) {
    // The table is taken by value, so the sentinel is added to a copy. A record read one byte too
    // long or too short would make the next word differ from it.
    bytes.Int32(0x5EA1);
    CBinaryReader file(bytes.Data());
    CVariableList list;
    EXPECT_TRUE(list.Load(file));
    int32_t sentinel = 0;
    file.ReadInt32(sentinel);
    EXPECT_EQ(sentinel, 0x5EA1);
    return list;
}

// Makes a string of the text, so that EXPECT_EQ compares characters and not addresses.
std::u16string Text(const char16_t* text) { return text; }

TEST(VariableRecord, EachVersionReadsItsFields) {
    // Version 2 adds the id, version 3 the limits and version 4 the starting text. What a version
    // lacks takes a default: id 0, limits 0 to 99999, empty text.
    struct Case {
        int32_t version;
        int32_t id;
        float minimum, maximum;
        std::u16string startText;
    } cases[] = {
        {1, 0, 0, 99999.0f, u""},
        {2, 12, 0, 99999.0f, u""},
        {3, 12, -5, 500, u""},
        {4, 12, -5, 500, u"42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VariableRecordFields fields;
        fields.version = c.version;
        // The record is written twice and the second one is checked, since a wrong length in the
        // first would shift every field of the second.
        CVariableList list = Read(VariableTable(7, {fields, fields}));
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetNextId(), 7);
        const Variable& variable = *list.GetVariableAt(1);
        EXPECT_EQ(variable.id, c.id);
        EXPECT_EQ(variable.slot.tag, 3);
        EXPECT_EQ(Text(variable.slot.name), u"Score");
        EXPECT_EQ(variable.intValue, 250);
        EXPECT_EQ(variable.slot.value, &variable.intValue);
        EXPECT_EQ(variable.slot.minimum, c.minimum);
        EXPECT_EQ(variable.slot.maximum, c.maximum);
        EXPECT_EQ(Text(variable.slot.text), c.startText);
    }
}

TEST(VariableRecord, EveryTypeReadsItsValueIntoItsOwnStorage) {
    std::vector<VariableRecordFields> table;
    for (int32_t type : {1, 2, 3, 4, 6, 27, 11}) {
        VariableRecordFields fields;
        fields.dataType = type;
        table.push_back(fields);
    }
    CVariableList list = Read(VariableTable(0, table));
    ASSERT_EQ(list.GetCount(), 7);
    EXPECT_EQ(list.GetVariableAt(1)->floatValue, 2.5f);
    EXPECT_EQ(list.GetVariableAt(1)->slot.maximum, 500.0f);
    EXPECT_EQ(list.GetVariableAt(2)->boolValue, 1);
    // A bool keeps the default upper limit, while the float before it takes 500 from its record.
    EXPECT_EQ(list.GetVariableAt(2)->slot.maximum, 99999.0f);
    EXPECT_EQ(Text(list.GetVariableAt(3)->textValue), u"Hello");
    EXPECT_EQ(list.GetVariableAt(3)->slot.value, list.GetVariableAt(3)->textValue);
    EXPECT_EQ(list.GetVariableAt(4)->vectorValue.z, 3.0f);
    EXPECT_EQ(list.GetVariableAt(5)->timeValue, 90.5);
    // Type 11 has no storage, so its slot points at nothing. Its record still counts and is read
    // to its end, or the sentinel in Read would not match.
    EXPECT_EQ(list.GetVariableAt(6)->slot.value, nullptr);
    EXPECT_EQ(list.GetVariableAt(7), nullptr);
    EXPECT_EQ(list.GetVariableAt(-1), nullptr);
}

TEST(VariableRecord, TextsPastTheirFieldsAreLeftEmpty) {
    VariableRecordFields longStart;
    longStart.startText = std::u16string(64, u'x');
    VariableRecordFields longName;
    longName.name.clear();
    // The count says 64 but no characters follow it. Reading must go on right after the count,
    // which the value 250 below confirms.
    longName.nameCount = 64;
    VariableRecordFields next;
    next.id = 99;
    CVariableList list = Read(VariableTable(0, {longStart, longName, next}));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Text(list.GetVariableAt(0)->slot.text), u"");
    EXPECT_EQ(Text(list.GetVariableAt(1)->slot.name), u"");
    EXPECT_EQ(list.GetVariableAt(1)->intValue, 250);
    EXPECT_EQ(list.GetVariableAt(2)->id, 99);
    EXPECT_EQ(list.FindVariable(99), list.GetVariableAt(2));
    EXPECT_EQ(list.FindVariable(5), nullptr);
}

TEST(VariableRecord, ATableOfMoreThanTheBytesHoldStopsAtTheEnd) {
    testsupport::BinaryWriter bytes;
    // The count promises a million records and the bytes hold one. Loading has to end with the
    // bytes, leaving that record and at most one more.
    bytes.Int32(1000000).Int32(3);
    testsupport::AppendVariableRecord(bytes);
    CBinaryReader file(bytes.Data());
    CVariableList list;
    list.Load(file);
    EXPECT_LE(list.GetCount(), 2);
    EXPECT_EQ(list.GetVariableAt(0)->intValue, 250);
}

TEST(VariableList, ResettingGivesEachTypeItsStartingValue) {
    // A bool is set by "1" but not by "true" or "yes". Numbers are read from the front: leading
    // spaces are skipped, trailing letters are ignored, and empty text gives 0. 99999999999 does
    // not fit 32 bits and becomes the largest integer, 2147483647.
    struct Case {
        int32_t type;
        std::u16string start;
        double expected;
    } cases[] = {
        {3, u"1", 1},
        {3, u"true", 0},
        {3, u"yes", 0},
        {1, u"42abc", 42},
        {1, u"", 0},
        {1, u"  -17", -17},
        {1, u"99999999999", 2147483647.0},
        {2, u"2.75xyz", 2.75},
        {27, u"1e3", 1000},
    };
    std::vector<VariableRecordFields> table;
    for (const Case& c : cases) {
        VariableRecordFields fields;
        fields.dataType = c.type;
        fields.startText = c.start;
        table.push_back(fields);
    }
    CVariableList list = Read(VariableTable(0, table));
    // Until here the variables hold the values from their records, such as 250 for an integer, and
    // not their starting texts.
    list.ResetValues();
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const Variable& v = *list.GetVariableAt(i);
        const double value = v.slot.dataType == DataType::Bool    ? v.boolValue
                             : v.slot.dataType == DataType::Int   ? v.intValue
                             : v.slot.dataType == DataType::Float ? v.floatValue
                                                                  : v.timeValue;
        EXPECT_DOUBLE_EQ(value, cases[i].expected);
    }
}

TEST(VariableList, ATextVariableStartsWithItsStartingText) {
    VariableRecordFields fields;
    fields.dataType = 4;
    fields.startText = u"Ready";
    CVariableList list = Read(VariableTable(0, {fields}));
    list.ResetValues();
    EXPECT_EQ(Text(list.GetVariableAt(0)->textValue), u"Ready");
}

TEST(VariableList, SavingAndLoadingKeepsCurrentValuesAndCopiesPointAtTheirOwn) {
    std::vector<VariableRecordFields> table;
    for (int32_t type : {1, 2, 3, 4, 5, 27}) {
        VariableRecordFields fields;
        fields.dataType = type;
        fields.id = type;
        table.push_back(fields);
    }
    CVariableList list = Read(VariableTable(21, table));
    // Changes the current value only, so the 9 found after loading shows that saving writes
    // current values and not starting ones.
    list.GetVariableAt(0)->intValue = 9;
    CBinaryWriter saved;
    ASSERT_TRUE(list.Save(saved));
    CBinaryReader file(saved.Data());
    CVariableList loaded;
    loaded.Load(file);
    EXPECT_EQ(file.Remaining(), 0u);
    CBinaryWriter again;
    loaded.Save(again);
    // Comparing the bytes of both saves covers all saved fields at once, without naming them.
    EXPECT_EQ(again.Data(), saved.Data());
    EXPECT_EQ(loaded.GetNextId(), 21);
    EXPECT_EQ(loaded.FindVariable(1)->intValue, 9);

    // The copy's slot has to point at the copy's own float. A plain copy of the pointer would
    // still lead into the list, which is cleared next.
    const Variable copy = *loaded.FindVariable(2);
    EXPECT_EQ(copy.slot.value, &copy.floatValue);
    loaded.Clear();
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_EQ(loaded.GetNextId(), 0);
}

}  // namespace
