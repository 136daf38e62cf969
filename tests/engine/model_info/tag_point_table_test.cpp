/*
 * Checks the table of tag points inside CModelInfo: the state its entries start in, the bound on
 * lookups, and what CopyFrom does to them. The recurring rule is that a tag's owner is the model
 * holding it, even after its other fields came from another model.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/model_info/model_info.h"

namespace {

// The count becomes i + 1, so lower entries count as present although they still hold defaults.
void Tag(CModelInfo& model, int i, char16_t letter) {
    model.m_tagPoints[i].m_name[0] = letter;
    model.m_tagPoints[i].m_position = CVector3(1, 2, 3);
    model.m_tagPointCount = i + 1;
}

}  // namespace

TEST(TagPointTable, TagsReachedFirstAreDefaultAndOwnedByTheModel) {
    CModelInfo model(0);
    for (int i : {0, 15}) {
        CTagPoint& tag = model.m_tagPoints[i];
        EXPECT_EQ(tag.m_owner, &model);
        EXPECT_EQ(tag.m_name[0], u'\0');
        EXPECT_EQ(tag.m_type, kTagPosition);
        EXPECT_EQ(tag.m_cachedContainer, nullptr);
    }
    Tag(model, 3, u'G');
    EXPECT_EQ(model.GetTagPoint(3)->m_name[0], u'G');
    // With a count of 4, index 3 is the last valid one, and asking beyond it yields null.
    EXPECT_EQ(model.GetTagPoint(4), nullptr);
}

TEST(TagPointTable, ACopyTakesTheSourceTagsAsItsOwn) {
    CModelInfo source(0);
    Tag(source, 1, u'N');
    CModelInfo copy(1);
    copy.CopyFrom(source);
    ASSERT_EQ(copy.m_tagPointCount, 2);
    EXPECT_EQ(copy.m_tagPoints[1].m_name[0], u'N');
    EXPECT_EQ(copy.m_tagPoints[1].m_position.z, 3.0f);
    EXPECT_EQ(copy.m_tagPoints[1].m_owner, &copy);
    EXPECT_EQ(source.m_tagPoints[1].m_owner, &source);
}

TEST(TagPointTable, ACopyOfAModelWithoutTagsLeavesDefaultTags) {
    CModelInfo source(0);
    CModelInfo copy(1);
    // Gives the copy a tag of its own first, to show that copying an empty table clears old
    // entries as well as the count.
    Tag(copy, 2, u'X');
    copy.CopyFrom(source);
    EXPECT_EQ(copy.m_tagPointCount, 0);
    for (int i = 0; i < kTagPointCapacity; ++i) {
        EXPECT_EQ(copy.m_tagPoints[i].m_name[0], u'\0') << i;
        EXPECT_EQ(copy.m_tagPoints[i].m_position.x, 0.0f) << i;
        EXPECT_EQ(copy.m_tagPoints[i].m_owner, &copy) << i;
    }
}
