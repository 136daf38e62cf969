#pragma once
// Modal questions answered Yes or No. With no window able to ask, the text goes to standard
// error and the answer is No, the answer that changes nothing.
#include <functional>
#include <string_view>

namespace os {

bool AskYesNo(std::u16string_view caption, std::u16string_view text);

// Replaces who answers (tests answer; the framework asks over its window). An empty function
// restores standard error.
using QuestionBoxSink = std::function<bool(std::u16string_view caption, std::u16string_view text)>;
void SetQuestionBoxSink(QuestionBoxSink sink);

}  // namespace os
