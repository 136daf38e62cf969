/*
 * Lets the user pick a project file and decides how it is opened. A file lying directly in the
 * data folder goes to UpgradeVersionOne, and one from anywhere else is loaded where it is. The
 * choice rests on comparing the two folders after both are resolved and lower-cased.
 */
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "engine/gui/open_file_dialog.h"
#include "flow/flow_globals.h"
#include "flow/project/project.h"
#include "platform/os/case_fold.h"
#include "platform/os/native_path.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

ZOVK_TRACE_SOURCE("project");

namespace {

using namespace std::string_view_literals;

// The sv literal keeps the embedded nulls that separate label and pattern; a view built from a
// plain pointer would end at the first one.
constexpr std::u16string_view kProjectFileFilter = u"QDP\0*.qdp\0"sv;

// The result is a view into the caller's text, which must outlive it.
std::u16string_view WithoutTrailingSeparators(std::u16string_view folder) {
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.remove_suffix(1);
    return folder;
}

// The folder as the file system names it, in lower case: the data folder may be given relative
// (".\") or in another letter case than the dialog's path of the same folder.
std::u16string ComparableFolder(std::u16string_view folder) {
    const std::string native = os::NativePath(folder);
    if (native.empty()) return u"";
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(native, error);
    if (error) return u"";
    return os::ToLowerSimple(WithoutTrailingSeparators(os::Utf8ToUtf16(resolved.string())));
}

bool IsInFolder(const std::u16string& path, std::u16string_view folder) {
    const size_t separator = path.find_last_of(u"\\/");
    if (folder.empty() || separator == std::u16string::npos) return false;
    // Only the file's immediate folder counts, so a project in a subfolder of the data folder is
    // not taken as inside it.
    const std::u16string chosenFolder = ComparableFolder(std::u16string_view(path).substr(0, separator));
    // An empty result means the folder could not be resolved; without this test two failures would
    // compare equal.
    return !chosenFolder.empty() && chosenFolder == ComparableFolder(folder);
}

}  // namespace

bool CProject::OpenChosenFile(bool startup) {
    ZOVK_TRACE_AUTO("CProject::OpenChosenFile");
    char16_t chosen[kDialogPathLength + 1] = {};
    if (!OpenFileDialog(u"Select QDP file", kProjectFileFilter, g_pBaseGame->ProjectFolder, nullptr, 0, true, chosen,
                        std::size(chosen), nullptr)) {
        LogUserEvent("Unable to open project file %s", os::Utf16ToUtf8(os::PrintableName(chosen)).c_str());
        return false;
    }
    const std::u16string path = chosen;
    // UpgradeVersionOne expects the data folder without its trailing backslash.
    const std::u16string data(WithoutTrailingSeparators(g_pBaseGame->DataFolder));
    if (IsInFolder(path, data)) return UpgradeVersionOne(path, data, startup);
    return Load(path, startup);
}
