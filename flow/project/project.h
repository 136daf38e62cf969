#pragma once
// Editor page 0: the project being played. It reads the project file, hands its name and
// settings to the base game and loads every other part of the project in a fixed order.
#include <cstdint>
#include <string>
#include <vector>

#include "flow/base_game.h"
#include "flow/editor_link/editor_page.h"
#include "flow/project/progress_bar_window.h"

class CProject : public CEditorPage {
public:
    // -1 opens the project file the user chooses in the system's dialog, a version-1 project of
    // the data folder moved into a folder of its own first; -2 the project the base game names
    // (ProjectFolder and ProjectName); 0 or more the project list's entry under ProjectsFolder.
    // False when the project was not read.
    bool Open(int32_t index, bool startup);
    // Reads the project file at the path and loads the project's parts; false, with the log
    // lines and the message the file calls for, when it cannot be read.
    bool Load(const std::u16string& path, bool startup, const char16_t* replacementName = nullptr);
    // Resets the managers and loads each part of the project in its fixed order.
    void LoadParts(bool projectRead);
    // "CloseSuccessful" under the current user's key, else the local machine's; nothing is
    // written when neither key can be opened.
    void WriteCloseSuccessful(uint32_t value);

    bool AllowFlaggedModelPass() const override { return true; }
    void OnDestroyLostReset() override { m_deviceChanged = true; }
    bool DeviceChanged() const { return m_deviceChanged; }

    const ProjectSettings& GetSettings() const { return m_settings; }

private:
    bool OpenChosenFile(bool startup);
    // The chosen project file of the data folder (given without its trailing backslash) and the
    // data files it shared there, copied into "projects" and the project's name in the data
    // folder, a folder that must be new; then that copy is loaded.
    bool UpgradeVersionOne(const std::u16string& chosen, const std::u16string& dataFolder, bool startup);
    void ReportInvalidFile(const std::u16string& path) const;
    void TakeProjectName(const std::u16string& name) const;
    bool LoadFile(const std::u16string& path, bool startup, const char16_t* replacementName);
    void StepProgress();
    void LoadFonts();
    void LoadSpriteSheets(bool projectRead);
    void LoadSoundBank(bool projectRead);
    void LoadLevelMap();
    void LoadBehaviours();
    void LoadFrontEnd();
    // The templates step the progress as they load, then one step more; the particle
    // definitions likewise.
    void LoadEntityLibrary();
    void LoadParticleDefinitions();
    // The behaviour manager lets go of the emitters its behaviours spawned.
    static void ForgetSpawnedEmitters();

    ProjectSettings m_settings;
    bool m_deviceChanged = false;
    // The progress of the load under way; null outside Load.
    ProgressBarWindow* m_progress = nullptr;
};
