/*
 * Fills a file chooser request from the caller's UTF-16 arguments, runs it and copies the choice
 * into the caller's buffer. The zero-separated filter is cut into names and pattern lists, and the
 * initial name is split into a folder and a file name. The request also carries two callbacks, one
 * to report a refused choice and one to ask before replacing a file; both show their box under the
 * dialog's caption. The output buffer is written once, after the chosen path has passed its
 * checks.
 */
#include "engine/gui/open_file_dialog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/file_chooser.h"
#include "platform/framework/window_identifier.h"
#include "platform/os/message_box.h"
#include "platform/os/native_path.h"
#include "platform/os/question_box.h"
#include "platform/os/text.h"

namespace {

std::u16string Text(const char16_t* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

// Splits at semicolons and skips empty pieces, so "*.png;;*.tga" gives two patterns and an empty
// list gives none.
std::vector<std::string> Patterns(std::u16string_view list) {
    std::vector<std::string> patterns;
    while (!list.empty()) {
        // Without another semicolon find gives npos, which min turns into the rest of the text.
        const size_t end = std::min(list.find(u';'), list.size());
        if (end > 0) patterns.push_back(os::Utf16ToUtf8(list.substr(0, end)));
        // The last piece has no semicolon to step over, so the cut is held to what is left.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return patterns;
}

// Name and pattern pairs, each part ended by a zero unit; a name without its patterns is left out.
std::vector<desktop::FileFilter> Filters(std::u16string_view filter) {
    std::vector<desktop::FileFilter> filters;
    // An empty name ends the list, as the second zero of a double terminator does.
    while (!filter.empty() && filter.front() != u'\0') {
        const size_t nameEnd = filter.find(u'\0');
        if (nameEnd == std::u16string_view::npos) break;
        const std::u16string_view rest = filter.substr(nameEnd + 1);
        // The last pattern list may lack its closing zero; it then runs to the end of the view.
        const size_t patternsEnd = std::min(rest.find(u'\0'), rest.size());
        filters.push_back({os::Utf16ToUtf8(filter.substr(0, nameEnd)), Patterns(rest.substr(0, patternsEnd))});
        filter = rest.substr(std::min(patternsEnd + 1, rest.size()));
    }
    return filters;
}

// Where the dialog opens and the name it offers: the initial name's own folder when it has one.
void PlaceInitialFile(desktop::FileChooserRequest& request, const std::u16string& folder, const std::u16string& file) {
    // Either slash splits the name: "maps/a.dat" opens in "maps/" and offers "a.dat", while a bare
    // "a.dat" uses the given folder.
    const size_t separator = file.find_last_of(u"\\/");
    const std::u16string place = separator == std::u16string::npos ? folder : file.substr(0, separator + 1);
    // With no place to open in, the request's folder keeps its default.
    if (!place.empty()) request.folder = os::NativePath(place);
    request.fileName = os::Utf16ToUtf8(separator == std::u16string::npos ? file : file.substr(separator + 1));
}

// Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is kept.
std::u16string NameOf(const std::string& path) { return os::Utf8ToUtf16(path.substr(path.rfind('/') + 1)); }

void Refuse(const std::u16string& caption, const std::string& path, desktop::ChoiceProblem problem) {
    const char16_t* format = problem == desktop::ChoiceProblem::FileNotFound
                                 ? u"%s\nFile not found.\nCheck the file name and try again."
                                 : u"%s\nPath does not exist.\nCheck the path and try again.";
    os::ShowMessageBox(caption, os::FormatWide(format, os::Utf8ToUtf16(path).c_str()), os::MessageBoxIcon::Warning);
}

bool ConfirmReplace(const std::u16string& caption, const std::string& path) {
    return os::AskYesNo(caption,
                        os::FormatWide(u"%s already exists.\nDo you want to replace it?", NameOf(path).c_str()));
}

}  // namespace

bool OpenFileDialog(const char16_t* title, std::u16string_view filter, const char16_t* initialFolder,
                    const char16_t* defaultExtension, uint32_t extraFlags, bool open, char16_t* outPath,
                    size_t outCapacity, const char16_t* initialFileName) {
    const std::u16string caption = Text(title).empty() ? std::u16string(open ? u"Open" : u"Save As") : Text(title);
    // The file buffer keeps room for its terminator.
    const std::u16string initialFile = Text(initialFileName).substr(0, kDialogFileCapacity - 1);
    // Extra flags can add a rule but not switch off one that the open or save set already holds.
    const uint32_t flags = extraFlags | (open ? kOpenDialogFlags : kSaveDialogFlags);
    desktop::FileChooserRequest request;
    request.save = !open;
    request.parentWindow = framework::GetPortalParentWindow();
    request.title = os::Utf16ToUtf8(caption);
    request.filters = Filters(filter);
    PlaceInitialFile(request, Text(initialFolder), initialFile);
    request.defaultExtension = os::Utf16ToUtf8(Text(defaultExtension));
    request.fileMustExist = (flags & kDialogFileMustExist) != 0;
    request.folderMustExist = (flags & kDialogPathMustExist) != 0;
    request.askBeforeReplacing = (flags & kDialogOverwritePrompt) != 0;
    // Both callbacks hold a reference to the local caption, so they must not run after this
    // function returns.
    request.refuse = [&caption](const std::string& path, desktop::ChoiceProblem problem) {
        Refuse(caption, path, problem);
    };
    request.confirmReplace = [&caption](const std::string& path) { return ConfirmReplace(caption, path); };
    const std::optional<std::string> chosen = desktop::ChooseFile(std::move(request));
    if (!chosen || outPath == nullptr) return false;
    const std::u16string path = os::Utf8ToUtf16(*chosen);
    // The game's file layer reads a backslash as a separator.
    if (path.find(u'\\') != std::u16string::npos || path.size() > kDialogPathLength || path.size() >= outCapacity) {
        // Refused rather than cut short. With a capacity of 260, a path of 259 characters fits
        // with its terminator and one of 260 does not.
        return false;
    }
    std::copy(path.begin(), path.end(), outPath);
    outPath[path.size()] = u'\0';
    return true;
}
