#pragma once
// The one game runtime object: the folders and name of the project being played, a copy of
// the project's settings, and the micro-pause and slow-motion state.
#include <cstdint>
#include <optional>
#include <string>

#include "basics/vector2.h"
#include "basics/vector3.h"
#include "flow/editor_link/editor_page.h"
#include "platform/gfx/device/rect.h"
#include "platform/os/result_code.h"

constexpr int kFolderCapacity = 260;
constexpr int kProjectNameCapacity = 256;

// Written only by the project reader; the order is the project file's.
struct ProjectSettings {
    uint8_t AlternateCameraAxis = 0;
    uint8_t WrapLevels = 0;
    uint8_t ScaleMovementByFrameTime = 0;
    int32_t ControlScheme[3] = {};
    int32_t ButtonKeyChoice[12] = {};
    int32_t InputOptions[10] = {};
    uint8_t UseFixedResolution = 0;
    uint8_t FullScreen = 0;
    uint8_t KeptByte1 = 0;
    int32_t ProjectWidth = 0;
    int32_t ProjectHeight = 0;
    int32_t KeptInt = 0;
    int32_t DesignWidth = 0;
    int32_t DesignHeight = 0;
    int32_t WindowWidth = 0;
    int32_t WindowHeight = 0;
    uint8_t ShowFrameStats = 0;
    uint8_t LevelRenderOption = 0;
    uint8_t KeptByte2 = 0;
};

class CBaseGame {
public:
    // The engine reads its frame time and asset folders from the base game that exists.
    CBaseGame();
    virtual ~CBaseGame();

    os::Result Initialise();
    void Shutdown();
    void Update();

    // Each setter keeps at most 259 characters (the name 255) and cuts the rest.
    void SetProgramFolder(const char16_t* folder);
    void SetThumbnailFolder(const char16_t* folder);
    void SetDataFolder(const char16_t* folder);
    void SetProjectsFolder(const char16_t* folder);
    void SetProjectFolder(const char16_t* folder);
    void SetProjectName(const char16_t* name);

    // The project's definitions file; unless projectOnly, the program folder's "zovk.zvd" when
    // the project has none.
    std::u16string DefinitionFilePath(bool projectOnly) const;

    float GetTimeScale() const;
    void SetSlowMotion(float time, float scale);
    void ResetTimeEffects();
    os::Result InitialiseModelInfo();
    // The game's input map from the chosen input device, the control schemes and the button
    // keys of the project's settings.
    void ConfigureInputMap();

    // The frame's render passes, in the frame renderer's order; each decides from the pass
    // flags, the open sprite pass and the model pass what it draws.
    virtual void RenderModels();
    virtual void RenderFlaggedModels();
    virtual void RenderEffects();
    virtual void RenderSpritesAndInterface();
    // Percent positions of the front end and the HUD and pixels, against the reference size,
    // or the render size when the width is 0 or less.
    CVector3 PercentToPixels(const CVector3& percent, float width, float height) const;
    CVector3 PixelsToPercent(const CVector3& pixels, float width, float height) const;
    // The render size over the design size.
    CVector2 GetResolutionScale(float designWidth, float designHeight) const;
    // While the game plays, or a front-end page asks for it, the HUD updates and draws.
    bool ShowsHud() const;
    // The level being played; none outside a level.
    std::optional<int32_t> GetCurrentLevelId() const;
    // The rectangle the game renders into: the whole back buffer, empty without a device.
    gfx::Rect GetViewportRect() const;
    // Where the direct scene pass shows the level target at a fixed resolution.
    void PlaceLevelTarget() const;

    char16_t ProgramFolder[kFolderCapacity] = {};
    char16_t LibraryFolder[kFolderCapacity] = {};
    char16_t DataFolder[kFolderCapacity] = {};
    char16_t ProjectsFolder[kFolderCapacity] = {};
    char16_t ProjectFolder[kFolderCapacity] = {};
    char16_t ProjectName[kProjectNameCapacity] = {};
    ProjectSettings Settings;
    float MicroPauseTime = 0.0f;
    float SlowMotionScale = 1.0f;
    float SlowMotionTime = 0.0f;

private:
    // In editor mode the current page's permission; and nothing for the direct scene pass
    // at a fixed resolution.
    bool PassDraws(bool (CEditorPage::*permission)() const) const;
    CVector2 GetRenderSize() const;
    void CreateManagers();
    // The game variables system's properties reach the clocks, the input device, the sensor
    // switch and the volume.
    static void PointGameVariables();
    void TakeProjectNameFromExecutable();
    void StartProject();
    void DeleteManagers();
};

// The framework's frame time, scaled by slow motion unless real time is asked for; a frame
// of a second or more counts as 0.0166 s.
float GetElapsedTime(bool realTime);

os::Result ModelInfoLoad();

// "A:%d, B:%d\n" with the editor-mode flag and the current editor page, for crash reports.
void FormatCrashState(char16_t* buffer, int capacity);
