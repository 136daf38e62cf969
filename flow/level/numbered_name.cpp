/*
 * Reads and writes numbered default names, cutting or clamping whatever does not fit.
 */
#include "flow/level/numbered_name.h"

#include <algorithm>
#include <string>

#include "platform/os/case_fold.h"

namespace {

// One below the 32-bit maximum, so adding one to a returned number cannot overflow.
constexpr int64_t kLargestNumber = INT32_MAX - 1;

}  // namespace

int32_t NumberAfterPrefix(const char16_t* name, std::u16string_view prefix) {
    if (!name) return -1;
    const std::u16string_view text(name);
    if (text.size() < prefix.size()) return -1;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (os::ToLowerSimple(text[i]) != os::ToLowerSimple(prefix[i])) return -1;
    }
    int64_t number = 0;
    for (size_t i = prefix.size(); i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Clamped at each digit, so the 64-bit product stays small however many digits follow.
        number = std::min(number * 10 + (text[i] - u'0'), kLargestNumber);
    }
    return static_cast<int32_t>(number);
}

void WriteNumberedName(char16_t* out, size_t units, std::u16string_view prefix, int32_t number) {
    if (units == 0) return;
    std::u16string name(prefix);
    for (char c : std::to_string(number)) name.push_back(static_cast<char16_t>(c));
    // With 8 units, "Level 12" keeps 7 characters and becomes "Level 1".
    const size_t kept = std::min(name.size(), units - 1);
    std::copy_n(name.begin(), kept, out);
    out[kept] = u'\0';
}
