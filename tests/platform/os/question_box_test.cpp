/*
 * Checks that a yes-or-no question goes to the sink and returns its answer. Without a sink the
 * question is written to standard error and the answer is no, so nothing is overwritten unasked.
 */
#include "platform/os/question_box.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuestionBox, ASinkAnswersEachQuestionAndWithoutOneTheAnswerIsNo) {
    std::u16string asked;
    os::SetQuestionBoxSink([&](std::u16string_view caption, std::u16string_view text) {
        asked = std::u16string(caption) + u"|" + std::u16string(text);
        return true;
    });
    EXPECT_TRUE(os::AskYesNo(u"Save As", u"a.zvm already exists."));
    EXPECT_EQ(asked, u"Save As|a.zvm already exists.");

    // Also ends the sink's use of the local string it refers to.
    os::SetQuestionBoxSink({});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(os::AskYesNo(u"Save As", u"b.zvm already exists."));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("b.zvm already exists."), std::string::npos) << err;
}

}  // namespace
