#pragma once
// The desktop's file chooser, asked through the file-chooser portal on the session bus: an Open
// or a Save dialog over the program's window, with the rules of the system dialogs the game was
// written for kept here: an opened file must exist, a saved file's folder must exist and an
// existing file is replaced only when the user says so. No bus, no portal or a dialog closed
// without a choice all answer alike: nothing was chosen. No program or shell is ever started.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct FileFilter {
    std::string name;
    // Glob patterns such as "*.png", matched without regard to case; "*.*" stands for every file.
    std::vector<std::string> patterns;
};

enum class ChoiceProblem { FileNotFound, FolderNotFound };

struct FileChooserRequest {
    bool save = false;
    // The portal's name of the parent window ("x11:<hex id>"); empty for none.
    std::string parentWindow;
    // UTF-8, as every text here; paths are native.
    std::string title;
    // The first is chosen at first.
    std::vector<FileFilter> filters;
    std::string folder;
    // Offered as the name to save under.
    std::string fileName;
    // Without its dot; added to a chosen name that has no extension.
    std::string defaultExtension;
    bool fileMustExist = false;
    bool folderMustExist = false;
    bool askBeforeReplacing = false;
    // Told why a choice was not taken, before the dialog is shown again.
    std::function<void(const std::string& path, ChoiceProblem problem)> refuse;
    // Whether an existing file may be replaced; without it, it may not.
    std::function<bool(const std::string& path)> confirmReplace;
};

// The chosen file's path; nothing when nothing was chosen.
std::optional<std::string> ChooseFile(FileChooserRequest request);

}  // namespace desktop
