/*
 * Passes a question to the sink if one is set; otherwise prints it and returns false at once,
 * without reading any input.
 */
#include "platform/os/question_box.h"

#include <cstdio>

#include "platform/os/text.h"

namespace os {

namespace {

QuestionBoxSink g_sink;

}  // namespace

bool AskYesNo(std::u16string_view caption, std::u16string_view text) {
    if (g_sink) return g_sink(caption, text);
    std::fprintf(stderr, "[Question] %s\n%s\n(answered No)\n", Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str());
    std::fflush(stderr);
    return false;
}

void SetQuestionBoxSink(QuestionBoxSink sink) { g_sink = std::move(sink); }

}  // namespace os
