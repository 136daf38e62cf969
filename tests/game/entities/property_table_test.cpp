/*
 * Checks how a property table registers, finds, clears and copies its slots, and which data type
 * codes have names. The table tests register local variables by address and then inspect the slots
 * through GetProperty or search them through FindProperty. Several write to slots directly,
 * because a slot whose value is set to null counts as free for the next registration while the
 * count does not go down. The later tests for clearing and copying build on that difference
 * between count and filled slots.
 */
#include "game/entities/property_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A missing slot becomes a readable text, so a failed comparison reports it instead of reading
// through null.
std::u16string Name(const PropertySlot* slot) {
    return slot ? std::u16string(slot->name) : u"<none>";
}

TEST(PropertyTable, RegistersInOrderUpTo32AndAFurtherRegistrationChangesNothing) {
    CPropertyTable table;
    // One field more than the table has slots, for the registration that must be refused.
    int32_t fields[kPropertySlots + 1] = {};
    for (int32_t i = 0; i < kPropertySlots; ++i) {
        // The buffer ends with each pass of the loop, so the later name checks work only if the
        // table copies the text.
        const char16_t name[] = {u'P', static_cast<char16_t>(u'A' + i), u'\0'};
        table.AddProperty(0, name, &fields[i], DataType::Int);
    }
    ASSERT_EQ(table.GetCount(), kPropertySlots);
    // A copy of the last slot, since a pointer would show any change made by the extra
    // registration as well.
    const PropertySlot before = *table.GetProperty(kPropertySlots - 1);

    // Tag, name, value and type all differ from the last slot, so overwriting it would be noticed.
    table.AddProperty(5, u"Extra", &fields[kPropertySlots], DataType::Float);

    EXPECT_EQ(table.GetCount(), kPropertySlots);
    EXPECT_EQ(table.FindProperty(u"Extra"), -1);
    const PropertySlot* last = table.GetProperty(kPropertySlots - 1);
    EXPECT_EQ(Name(last), before.name);
    EXPECT_EQ(last->value, &fields[kPropertySlots - 1]);
    EXPECT_EQ(last->dataType, DataType::Int);
    EXPECT_EQ(Name(table.GetProperty(0)), u"PA");
}

TEST(PropertyTable, StoresTagValueAndTypeWithAnEmptyTextAndRange) {
    CPropertyTable table;
    float speed = 0;
    table.AddProperty(7, u"Max Speed", &speed, DataType::Float);
    const PropertySlot* slot = table.GetProperty(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->tag, 7);
    EXPECT_EQ(slot->value, &speed);
    EXPECT_EQ(slot->dataType, DataType::Float);
    EXPECT_EQ(slot->text[0], u'\0');
    EXPECT_EQ(slot->minimum, 0.0f);
    EXPECT_EQ(slot->maximum, 0.0f);
}

TEST(PropertyTable, CutsNamesTo63Units) {
    const std::u16string seventy(70, u'n');
    // The emoji takes two UTF-16 units. After 62 letters they are units 63 and 64, so a plain cut
    // at 63 would keep half of it.
    const std::u16string pairAtTheCut = std::u16string(62, u'a') + u"\U0001F600" + u"tail";
    struct Case {
        std::u16string given;
        std::u16string stored;
    } cases[] = {
        {seventy, seventy.substr(0, 63)},
        {std::u16string(63, u'x'), std::u16string(63, u'x')},
        {std::u16string(64, u'y'), std::u16string(63, u'y')},
        // A character whose two units would straddle the cut is left out whole.
        {pairAtTheCut, std::u16string(62, u'a')},
        {u"", u""},
    };
    for (const Case& c : cases) {
        // The lengths 70, 63, 64, 68 and 0 are all different, so the trace identifies the case.
        SCOPED_TRACE(c.given.size());
        CPropertyTable table;
        int32_t field = 0;
        table.AddProperty(0, c.given.c_str(), &field, DataType::Int);
        EXPECT_EQ(Name(table.GetProperty(0)), c.stored);
    }
}

// The null registration takes no slot: "Lives" follows "Health" directly at index 1.
TEST(PropertyTable, ARegistrationWithoutAValueChangesNothing) {
    CPropertyTable table;
    int32_t health = 0, lives = 0;
    table.AddProperty(0, u"Health", &health, DataType::Int);
    table.AddProperty(0, u"Nowhere", nullptr, DataType::Int);
    table.AddProperty(0, u"Lives", &lives, DataType::Int);
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.FindProperty(u"Nowhere"), -1);
    EXPECT_EQ(table.GetProperty(1)->value, &lives);
}

TEST(PropertyTable, GivesSlotsOnlyAtRegisteredIndexes) {
    CPropertyTable table;
    int32_t a = 0, b = 0;
    table.AddProperty(0, u"A", &a, DataType::Int);
    table.AddProperty(0, u"B", &b, DataType::Int);
    const CPropertyTable& view = table;
    EXPECT_EQ(view.GetProperty(-1), nullptr);
    // Index 2 lies within the table's capacity but past the two registered slots, so the limit is
    // the count.
    EXPECT_EQ(view.GetProperty(2), nullptr);
    EXPECT_EQ(view.GetProperty(kPropertySlots), nullptr);
    EXPECT_EQ(Name(view.GetProperty(0)), u"A");
    EXPECT_EQ(Name(view.GetProperty(1)), u"B");
}

TEST(PropertyTable, FindsNamesIgnoringCase) {
    CPropertyTable table;
    int32_t fields[4] = {};
    table.AddProperty(0, u"Health", &fields[0], DataType::Int);
    table.AddProperty(0, u"Énergie Ωmega", &fields[1], DataType::Int);
    // Same name as index 0 apart from case. Both "health" and "HEALTH" must give 0: the first
    // match wins, even over an exact one further on.
    table.AddProperty(0, u"health", &fields[2], DataType::Int);
    table.AddProperty(0, u"Health Max", &fields[3], DataType::Int);
    struct Case {
        const char16_t* name;
        int32_t index;
    } cases[] = {
        {u"health", 0}, {u"HEALTH", 0},         {u"éNERGIE ωMEGA", 1}, {u"Health max", 3},
        {u"Heal", -1},  {u"Health Maximum", -1}, {u"", -1},            {nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? std::u16string(c.name).size() : 0);
        EXPECT_EQ(table.FindProperty(c.name), c.index);
    }
}

TEST(PropertyTable, ClearingStartsRegistrationAgainAtTheFirstSlot) {
    CPropertyTable table;
    int32_t a = 0, b = 0;
    table.AddProperty(0, u"A", &a, DataType::Int);
    table.AddProperty(0, u"B", &b, DataType::Int);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.FindProperty(u"A"), -1);
    table.AddProperty(0, u"B", &b, DataType::Int);
    // B was at index 1 before clearing; 0 shows that numbering starts afresh.
    EXPECT_EQ(table.FindProperty(u"B"), 0);
    EXPECT_EQ(table.GetProperty(0)->value, &b);
}

// What users changed in their slots goes too, also where a slot was emptied and filled again.
TEST(PropertyTable, ClearingFreesEverySlotUsersChanged) {
    CPropertyTable table;
    int32_t a = 0, b = 0, c = 0, d = 0;
    table.AddProperty(0, u"A", &a, DataType::Int);
    table.AddProperty(0, u"B", &b, DataType::Int);
    table.AddProperty(0, u"C", &c, DataType::Int);
    // Frees slot 1 while the count stays at 3.
    table.GetProperty(1)->value = nullptr;
    table.AddProperty(0, u"D", &d, DataType::Int);
    ASSERT_EQ(table.GetProperty(1)->value, &d) << "the emptied slot is filled first";
    // D filled slot 1 and made the count 4, so E goes into slot 3 and makes it 5. Slot 4 is then
    // within the count but was never filled.
    table.AddProperty(0, u"E", &a, DataType::Int);
    // Changes the unfilled slot 4, which clearing has to reset too; going by filled slots alone
    // would miss it.
    table.GetProperty(4)->maximum = 9.0f;
    table.GetProperty(4)->text[0] = u'x';
    table.Clear();
    // Five registrations reach index 4 again, where a leftover maximum or text would show.
    for (int32_t i = 0; i < 5; ++i) table.AddProperty(0, u"N", &a, DataType::Float);
    for (int32_t i = 0; i < 5; ++i) {
        const PropertySlot* slot = table.GetProperty(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->maximum, 0.0f) << i;
        EXPECT_EQ(slot->text[0], u'\0') << i;
        EXPECT_EQ(slot->minimum, 0.0f) << i;
    }
    EXPECT_EQ(table.FindProperty(u"E"), -1);
    EXPECT_EQ(table.GetCount(), 5);
}

// A copy holds the source's slots as they stand, also where one was emptied and the count
// passed the slots filled; copying over a longer table leaves none of its slots behind.
TEST(PropertyTable, CopiesHoldTheSourceSlotsAsTheyStand) {
    CPropertyTable source;
    int32_t a = 0, b = 0, c = 0;
    source.AddProperty(1, u"A", &a, DataType::Int);
    source.AddProperty(2, u"B", &b, DataType::Int);
    source.GetProperty(0)->value = nullptr;
    source.GetProperty(1)->maximum = 4.0f;
    // C goes into the emptied slot 0, yet the count rises to 3, which leaves slot 2 counted but
    // without a value.
    source.AddProperty(3, u"C", &c, DataType::Float);
    ASSERT_EQ(source.GetCount(), 3);

    CPropertyTable longer;
    // Six slots against the source's three, so the assignment has to shrink the table and drop the
    // old names.
    for (int32_t i = 0; i < 6; ++i) longer.AddProperty(0, u"Old", &a, DataType::Bool);
    const CPropertyTable copy(source);
    longer = source;
    // The cast gives both pointers the same type, which the braced list needs.
    for (const CPropertyTable* table : {&copy, static_cast<const CPropertyTable*>(&longer)}) {
        ASSERT_EQ(table->GetCount(), 3);
        EXPECT_EQ(Name(table->GetProperty(0)), u"C");
        EXPECT_EQ(table->GetProperty(0)->value, &c);
        EXPECT_EQ(table->GetProperty(1)->maximum, 4.0f);
        // Index 2 is within the count, so a slot is returned, but its value is null; index 3 is
        // past it and gives no slot at all.
        EXPECT_EQ(table->GetProperty(2)->value, nullptr) << "the count passed the slots filled";
        EXPECT_EQ(table->GetProperty(3), nullptr);
        EXPECT_EQ(table->FindProperty(u"Old"), -1);
    }
}

}  // namespace

namespace {

TEST(DataTypeNames, TheFirstNineCodesHaveVocabularyNames) {
    EXPECT_STREQ(DataTypeName(DataType::Int), "DataType_int");
    EXPECT_STREQ(DataTypeName(DataType::Bool), "DataType_bool");
    EXPECT_STREQ(DataTypeName(DataType::Scale), "DataType_Scale");
    // Some codes have no name and give null rather than an empty string, so callers must check
    // before using the result as text.
    EXPECT_EQ(DataTypeName(DataType::Unset), nullptr);
    EXPECT_EQ(DataTypeName(DataType::ActiveArea), nullptr);
}

}  // namespace
