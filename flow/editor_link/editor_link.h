#pragma once
// What the game flow calls of the editor floor above it: the panes of a selected node or map
// element, the background settings, the popup choosers' update and shutdown, the editor pages'
// resets of a project load and its front-end page list, and the spawn point the generator pane
// shows. The entry point hands
// the editor floor over through g_pEditorLink; with none, every call is left out.
#include <cstdint>

class CNewLevelEditor;
class CSprite;
class CVector3;

class EditorLink {
public:
    virtual ~EditorLink() = default;

    // The property grid of the level container's selected node, or of its selected map element.
    virtual void FillPropertyGrid(CNewLevelEditor& levels) = 0;
    virtual void FillSpherePropertyGrid(CNewLevelEditor& levels) = 0;
    // Every pane variable forgotten.
    virtual void ClearPaneVariables() = 0;
    // The current level's background pane, built when its window exists.
    virtual void BuildBackgroundSettings(CNewLevelEditor& levels) = 0;
    // The panes of the selection built again when a section of their windows opened or closed
    // since; each frame in editor mode.
    virtual void RebuildChangedPanes(CNewLevelEditor& levels) = 0;
    // The popup grid's update, then the popup selector's; each frame in editor mode.
    virtual void UpdateChoosers() = 0;
    // The popup grid, then the popup selector, shut down and deleted, with the other objects
    // only the editor makes.
    virtual void Shutdown() = 0;
    // The resets of the editor pages 5, 3, 6, 10, 9 and 8 that exist, before a project's HUD and
    // front end are read; page 3's only when the load did not read a project file.
    virtual void ResetEditorPages(bool projectRead) = 0;
    // Once a project's front end is read: the front-end editor's page list, when that page exists.
    virtual void RefreshFrontEndPageList() = 0;
    // The spawn point the generator pane shows, which a generator node's rotation query reads.
    virtual int32_t GetCurrentSpawnPoint() const = 0;
    // The edited sprite changed: the sprite pane's rotation, scale and flip controls show it.
    virtual void ShowEditedSprite(const CSprite& sprite) = 0;
    // The edited node's model turned or scaled: the model pane's rotation and scale controls show it.
    virtual void ShowModelTransform(const CVector3& rotation, const CVector3& scale) = 0;
};
