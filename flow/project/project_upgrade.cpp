#include <string>
#include <string_view>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "flow/project/project.h"
#include "platform/os/copy_file.h"
#include "platform/os/make_folder.h"
#include "platform/os/message_box.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

ZOVK_TRACE_SOURCE("project");

namespace {

constexpr const char16_t* kUpgradeCaption = u"Upgrade";

// Each is formatted with the folder and the project's name. A version-1 project kept its own
// files beside the data files it shared with every other project; its copies take its name.
struct UpgradeCopy {
    const char16_t* from;
    const char16_t* to;
};
constexpr UpgradeCopy kUpgradeCopies[] = {
    {u"%s\\%s.zvb", u"%s\\%s.zvb"},
    {u"%s\\%s.zvf", u"%s\\%s.zvf"},
    {u"%s\\%s.zvh", u"%s\\%s.zvh"},
    {u"%s\\%s.zvm", u"%s\\%s.zvm"},
    {u"%s\\%s.qdp", u"%s\\%s.qdp"},
    {u"%s\\%s.sav", u"%s\\%s.sav"},
    {u"%s\\%s_icon.jpg", u"%s\\%s_icon.jpg"},
    {u"%s\\%s_project_icon.jpg", u"%s\\%s_project_icon.jpg"},
    {u"%s\\zovk.zvd", u"%s\\%s.zvd"},
    {u"%s\\zovk.zve", u"%s\\%s.zve"},
    {u"%s\\zovk.zvs", u"%s\\%s.zvs"},
    {u"%s\\zovk.zvt", u"%s\\%s.zvt"},
    {u"%s\\zovk.pas", u"%s\\%s.pas"},
};

// The file's name without its folder and extension: never a separator, so the project's new
// folder is always one directly in "projects" (or, for "." and "..", one that exists already).
std::u16string ProjectNameOf(const std::u16string& path) {
    const size_t separator = path.find_last_of(u"\\/");
    std::u16string name = separator == std::u16string::npos ? path : path.substr(separator + 1);
    if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos) name.resize(dot);
    return name;
}

}  // namespace

bool CProject::UpgradeVersionOne(const std::u16string& chosen, const std::u16string& data, bool startup) {
    ZOVK_TRACE_AUTO("CProject::UpgradeVersionOne");
    const std::u16string name = ProjectNameOf(chosen);
    const std::u16string upgraded = os::FormatWide(u"%s\\projects\\%s", data.c_str(), name.c_str());
    const os::MadeFolder made = os::MakeFolder(upgraded);
    if (made != os::MadeFolder::Made) {
        os::ShowMessageBox(kUpgradeCaption,
                           made == os::MadeFolder::AlreadyExists
                               ? u"Project could not be upgraded to version 2 because a project exists with the "
                                 u"same name."
                               : u"Project could not be upgraded to version 2.",
                           os::MessageBoxIcon::Warning);
        LogUserEvent("Unable to upgrade project %s", os::Utf16ToUtf8(os::PrintableName(chosen)).c_str());
        return false;
    }
    // A file the old project lacks is simply not there in the new one.
    for (const UpgradeCopy& copy : kUpgradeCopies) {
        os::CopyFileOver(os::FormatWide(copy.from, data.c_str(), name.c_str()),
                         os::FormatWide(copy.to, upgraded.c_str(), name.c_str()));
    }
    os::ShowMessageBox(kUpgradeCaption, u"Project successfully upgraded to be Version 2 compatible.",
                       os::MessageBoxIcon::Information);
    return Load(os::FormatWide(u"%s\\%s.qdp", upgraded.c_str(), name.c_str()), startup);
}
