#pragma once
// The editor floor as the game flow sees it (EditorLink): the selection's property panes,
// the background settings, the choosers and the editor pages' resets, over one PaneEditor.
// The panes go into the windows CreateWindows makes; the player makes none, so its calls
// build nothing.
#include <cstdint>

#include "editor/kit/pane_editor.h"
#include "flow/editor_link/editor_link.h"

class EditorFloor : public EditorLink {
public:
    ~EditorFloor() override;

    // The pane windows over a screen of that size; false when the manager refused one.
    bool CreateWindows(int32_t screenWidth, int32_t screenHeight);
    PaneEditor& Panes() { return m_panes; }

    void FillPropertyGrid(CNewLevelEditor& levels) override;
    void FillSpherePropertyGrid(CNewLevelEditor& levels) override;
    void ClearPaneVariables() override;
    void BuildBackgroundSettings(CNewLevelEditor& levels) override;
    void RebuildChangedPanes(CNewLevelEditor& levels) override;
    void UpdateChoosers() override;
    void Shutdown() override;
    void ResetEditorPages(bool projectRead) override;
    void RefreshFrontEndPageList() override;
    int32_t GetCurrentSpawnPoint() const override { return m_panes.CurrentSpawnPoint; }
    void ShowEditedSprite(const CSprite& sprite) override;
    void ShowModelTransform(const CVector3& rotation, const CVector3& scale) override;

private:
    PaneEditor m_panes;
};
