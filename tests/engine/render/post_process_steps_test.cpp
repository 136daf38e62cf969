/*
 * Tests the chain of post-processing steps and the lookup of effects by name. The chain outlives a
 * single test, so the fixture empties it before and after each one; otherwise leftover steps would
 * upset the counts. The name lookup runs without the fixture because it adds no steps.
 */
#include <gtest/gtest.h>

#include "engine/render/post_process.h"
#include "engine/render/post_process_effect.h"
#include "tests/basics/log_fixture.h"

namespace zovk::test {
namespace {

class PostProcessSteps : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        ClearPostProcessChain();
    }
    void TearDown() override {
        ClearPostProcessChain();
        LogFixture::TearDown();
    }
};

// Seventeen adds overfill the chain by one, and the extra one is dropped rather than replacing an
// older step. The parameters are multiples of a quarter, which a float holds exactly, so step 15
// can be compared with 15 + 0.25 and -15 - 0.75 without a tolerance.
TEST_F(PostProcessSteps, KeepTheFirstSixteenInOrder) {
    for (int32_t i = 0; i < 17; ++i) {
        const float f = static_cast<float>(i);
        AddPostProcessStep(i % 21, f, f + 0.25f, f + 0.5f, f + 0.75f, -f, -f - 0.25f, -f - 0.5f, -f - 0.75f);
    }
    ASSERT_EQ(GetPostProcessStepCount(), kMaxPostProcessSteps);
    const PostProcessStep* last = GetPostProcessStep(15);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->effectIndex, 15);
    EXPECT_EQ(last->parameter0.y, 15.25f);
    EXPECT_EQ(last->parameter1.w, -15.75f);
    EXPECT_EQ(GetPostProcessStep(16), nullptr);
    EXPECT_EQ(GetPostProcessStep(-1), nullptr);

    ClearPostProcessChain();
    EXPECT_EQ(GetPostProcessStepCount(), 0);
    EXPECT_EQ(GetPostProcessStep(0), nullptr);
}

TEST_F(PostProcessSteps, StepsNamingNoEffectOfTheTableAreNotAdded) {
    for (int32_t index : {-1, 21, 25, 31, 32, 1000}) {
        AddPostProcessStep(index, 1, 1, 1, 1, 1, 1, 1, 1);
        EXPECT_NE(debugger.find("AddPostProcessStep: no post-processing effect " + std::to_string(index) + ".\n"),
                  std::string::npos)
            << debugger;
    }
    EXPECT_EQ(GetPostProcessStepCount(), 0);
    // 0 and 20 are the two ends of the accepted range, next to the refused -1 and 21.
    AddPostProcessStep(0, 1, 1, 1, 1, 1, 1, 1, 1);
    AddPostProcessStep(20, 1, 1, 1, 1, 1, 1, 1, 1);
    ASSERT_EQ(GetPostProcessStepCount(), 2);
    EXPECT_EQ(GetPostProcessStep(1)->effectIndex, 20);
}

// Only case is ignored: folder, backslash and extension must all match. Entry 19 is listed without
// an extension, so adding ".fx" to it finds nothing.
TEST(PostProcessEffectTable, NamesAreFoundIgnoringCase) {
    const struct {
        const char16_t* name;
        int32_t index;
    } cases[] = {
        {u"Post\\PP_ColorMonochrome.fx", 0},
        {u"post\\pp_colorinverse.FX", 1},
        {u"POST\\PP_COLORUPFILTER2.FX", 20},
        {u"Post\\PP_ColorDownFilter2", 19},
        {u"Post\\PP_ColorDownFilter2.fx", -1},
        {u"PP_ColorInverse.fx", -1},
        {u"Post/PP_ColorInverse.fx", -1},
        {u"Post\\PP_ColorInverse", -1},
        {u"", -1},
        {nullptr, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindPostProcessEffect(c.name), c.index) << (c.name ? os::Utf16ToUtf8(c.name) : "null");
    }
}

}  // namespace
}  // namespace zovk::test
