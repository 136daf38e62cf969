/*
 * Resets and reloads what belongs to a project: definitions, fonts, sprites, sounds, entities,
 * particles, the map, behaviours, the HUD and the front end. LoadParts first resets the old state,
 * then calls the loaders, which build their file names from the base game's folder, its project
 * name or both. A loader whose target object does not exist skips its work. The projectRead flag
 * tells whether a project file was read and decides which sheets and fallbacks are used.
 */
#include <filesystem>
#include <optional>
#include <string>

#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_skin.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/game.h"
#include "flow/game_light_manager.h"
#include "flow/hud/hud.h"
#include "flow/level/new_level_editor.h"
#include "flow/editor_link/editor_link.h"
#include "flow/project/behaviour_library.h"
#include "flow/project/project.h"
#include "flow/project/project_strings.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/game_definitions.h"
#include "game/definitions/particle_def_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/variable_list.h"
#include "game/game_globals.h"
#include "platform/gfx/draw2d/font_face.h"
#include "platform/os/native_path.h"
#include "platform/os/text.h"

ZOVK_TRACE_SOURCE("project");

void CProject::StepProgress() {
    // Null outside CProject::Load, so the parts can also be loaded with no progress window open.
    if (m_progress) m_progress->Step();
}

void CProject::LoadParts(bool projectRead) {
    ZOVK_TRACE_AUTO("CProject::LoadParts");
    if (g_pGameDefinitions) g_pGameDefinitions->Reset(g_pBaseGame ? g_pBaseGame->DefinitionFilePath(projectRead) : u"");
    if (g_pEntityLibrary) g_pEntityLibrary->ResetCounters();
    ForgetSpawnedEmitters();
    if (g_pHUD) g_pHUD->Reset();
    if (g_pFrontEnd) g_pFrontEnd->SetDefaultPages();
    // Repeated so that nothing the HUD and front-end resets may have put on the emitter list stays
    // there.
    ForgetSpawnedEmitters();
    if (g_pGame) g_pGame->Reset();
    if (g_pVariableList) g_pVariableList->Clear();
    if (g_pParticleDefManager) g_pParticleDefManager->Reset();
    if (GameLightManager* lights = GameLights()) lights->Clear();
    StepProgress();
    // A copy, taken before the loaders run. With a project read it is set again at the end, so the
    // name outlasts whatever the loads do to it.
    const std::u16string name = g_pBaseGame ? g_pBaseGame->ProjectName : u"";
    LoadFonts();
    LoadSpriteSheets(projectRead);
    LoadSoundBank(projectRead);
    LoadEntityLibrary();
    LoadParticleDefinitions();
    LoadLevelMap();
    LoadBehaviours();
    if (g_pEditorLink) g_pEditorLink->ResetEditorPages(projectRead);
    if (g_pHUD) g_pHUD->Load();
    StepProgress();
    LoadFrontEnd();
    if (g_pEditorLink) g_pEditorLink->RefreshFrontEndPageList();
    // The score file's path comes from the current folder and name, so this has to come after the
    // project has been switched. A project without a score file leaves the table as it is at this
    // point.
    if (g_pGame) g_pGame->ReadHighScores();
    if (projectRead && g_pBaseGame) g_pBaseGame->SetProjectName(name.c_str());
}

void CProject::ForgetSpawnedEmitters() {
    if (g_pBehaviourManager) g_pBehaviourManager->ClearEmitterList();
}

// There is no fallback file: a project without its own has no definitions.
void CProject::LoadParticleDefinitions() {
    if (g_pParticleDefManager && g_pBaseGame) {
        // The callback lets the manager move the progress bar while it loads; the step below comes
        // even when nothing was loaded.
        g_pParticleDefManager->Load(ParticleDefPath(g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName),
                                    [this] { StepProgress(); });
    }
    StepProgress();
}

void CProject::LoadLevelMap() {
    // A page that is missing or of another type gives null here, and the map is then not loaded.
    auto* container = dynamic_cast<CNewLevelEditor*>(g_EditorPages.pages[kLevelEditorPage]);
    if (container && g_pBaseGame) {
        container->Reset();
        container->LoadMap(os::FormatWide(u"%s\\%s.zvm", g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName));
    }
    StepProgress();
}

void CProject::LoadEntityLibrary() {
    if (g_pEntityLibrary && g_pBaseGame) {
        const std::u16string path =
            os::FormatWide(u"%s\\%s.zve", g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName);
        g_pEntityLibrary->Load(path, [this] { StepProgress(); });
    }
    StepProgress();
}

void CProject::LoadBehaviours() {
    // Unlike the cast in LoadLevelMap this one is not checked: whatever is stored at
    // kBehaviourLibraryPage has to be a CBehaviourLibrary or null.
    auto* library = static_cast<CBehaviourLibrary*>(g_EditorPages.pages[kBehaviourLibraryPage]);
    if (library && g_pBaseGame) {
        library->Reset();
        const std::optional<int32_t> level = g_pBaseGame->GetCurrentLevelId();
        // With no current level the library is given -1 as the level id.
        library->Load(os::FormatWide(u"%s\\%s.zvb", g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName),
                      level.value_or(-1));
    }
    StepProgress();
}

void CProject::LoadFrontEnd() {
    if (g_pFrontEnd && g_pBaseGame) {
        g_pFrontEnd->Load(os::FormatWide(u"%s\\%s.zvf", g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName));
    }
    StepProgress();
}

// Every file of the project's fonts folder that is a font becomes a private font of the
// process, for the rest of the run.
void CProject::LoadFonts() {
    // The count alone says which names are valid; strings beyond it may be left from an earlier
    // project.
    g_ProjectStrings.fontCount = 0;
    if (!g_pBaseGame) return;
    // No separator is put in, so the folder must end in a backslash, as the one from FolderOf
    // does: "C:\Games\Foo\" gives "C:\Games\Foo\fonts\".
    const std::u16string folder = os::FormatWide(u"%sfonts\\", g_pBaseGame->ProjectFolder);
    std::error_code error;
    // With the error code passed in, a project without a fonts folder gives an empty loop instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(os::NativePath(folder), error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::u16string file = os::Utf8ToUtf16(entry.path().filename().string());
        if (!gfx::AddPrivateFont(folder + file)) continue;
        // Once the slots are full, further fonts are still added to the process but their names
        // are not recorded.
        if (g_ProjectStrings.fontCount < kProjectFontSlots) g_ProjectStrings.fonts[g_ProjectStrings.fontCount++] = file;
    }
}

void CProject::LoadSpriteSheets(bool projectRead) {
    if (!g_pSpriteManager || !g_pBaseGame) return;
    const char16_t* name = g_pBaseGame->ProjectName;
    // With a project read, "Foo" loads "Fooex.pas" into group 2 and then "Foo.pas" into group 1.
    // Without one, the GUI skin sheet is loaded in place of the "ex" sheet.
    if (projectRead) {
        g_pSpriteManager->LoadSprites(os::FormatWide(u"%sex.pas", name).c_str(), 2, false);
        g_pSpriteManager->LoadSprites(os::FormatWide(u"%s.pas", name).c_str(), 1, false);
        StepProgress();
        return;
    }
    g_pSpriteManager->LoadSprites(kGuiSkinSheet, kGuiSkinGroup, true);
    // The host of the toolkit fills its skin table from the sheet it loaded.
    if (g_pDXGUIManager) FillSkinTable(*g_pDXGUIManager, *g_pSpriteManager, kGuiSkinGroup);
    g_pSpriteManager->LoadSprites(os::FormatWide(u"%s.pas", name).c_str(), 1, false);
}

void CProject::LoadSoundBank(bool projectRead) {
    if (g_pSoundBank && g_pBaseGame) {
        const bool loaded =
            g_pSoundBank->Load(os::FormatWide(u"%s\\%s.zvs", g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName));
        // The program's own bank stands in just when no project file was read; a project that
        // lacks a sound bank gets no substitute.
        if (!loaded && !projectRead) g_pSoundBank->Load(os::FormatWide(u"%szovk.zvs", g_pBaseGame->ProgramFolder));
    }
    StepProgress();
}
