/*
 * Walks one folder without descending, keeps the regular files whose extension matches, and sorts
 * them, because the directory iterator gives no particular order.
 */
#include "platform/os/folder_listing.h"

#include <algorithm>
#include <filesystem>

#include "platform/os/case_fold.h"
#include "platform/os/native_path.h"
#include "platform/os/text.h"

namespace os {

namespace {

bool HasExtension(std::u16string_view name, std::u16string_view extension) {
    const size_t dot = name.rfind(u'.');
    // "a.b.TXT" has the extension "TXT"; a name with no dot does not match even an empty
    // extension.
    return dot != std::u16string_view::npos && ToLowerSimple(name.substr(dot + 1)) == ToLowerSimple(extension);
}

bool ComesFirst(const std::u16string& a, const std::u16string& b) {
    const std::u16string lowerA = ToLowerSimple(a);
    const std::u16string lowerB = ToLowerSimple(b);
    // Names equal but for case fall back to the exact comparison, so their order is fixed too.
    return lowerA != lowerB ? lowerA < lowerB : a < b;
}

}  // namespace

std::vector<std::u16string> ListFilesWithExtension(std::u16string_view folder, std::u16string_view extension) {
    std::vector<std::u16string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(NativePath(folder), error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code unreadable;
        // An entry whose type cannot be read is skipped; the listing goes on.
        if (!it->is_regular_file(unreadable)) continue;
        std::u16string name = Utf8ToUtf16(it->path().filename().string());
        if (HasExtension(name, extension)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), ComesFirst);
    return names;
}

}  // namespace os
