/*
 * Implements EditorLink by appending one fixed string per call to a list, so a test can compare
 * both which calls came and in what order. Calls that receive a level editor also keep its
 * address, which shows that the right object was passed.
 */
#pragma once
// An editor floor that writes down, in order, what the game flow calls of it.
#include <string>
#include <vector>

#include "flow/editor_link/editor_link.h"

namespace zovk::test {

class RecordingEditorLink : public EditorLink {
public:
    void FillPropertyGrid(CNewLevelEditor& levels) override { Record("node panes", levels); }
    void FillSpherePropertyGrid(CNewLevelEditor& levels) override { Record("element panes", levels); }
    void ClearPaneVariables() override { calls.push_back("clear pane variables"); }
    void BuildBackgroundSettings(CNewLevelEditor& levels) override { Record("background settings", levels); }
    void RebuildChangedPanes(CNewLevelEditor& levels) override { Record("rebuild changed panes", levels); }
    void UpdateChoosers() override { calls.push_back("update choosers"); }
    void Shutdown() override { calls.push_back("shutdown"); }
    void ResetEditorPages(bool projectRead) override {
        calls.push_back(projectRead ? "reset pages after a project file" : "reset pages");
    }
    void RefreshFrontEndPageList() override { calls.push_back("refresh front-end page list"); }
    // Answers with whatever the test put in spawnPoint and leaves no entry in the list of calls.
    int32_t GetCurrentSpawnPoint() const override { return spawnPoint; }
    void ShowEditedSprite(const CSprite& /*sprite*/) override { calls.push_back("show edited sprite"); }
    void ShowModelTransform(const CVector3& /*rotation*/, const CVector3& /*scale*/) override {
        calls.push_back("show model transform");
    }

    std::vector<std::string> calls;
    // Not owned. It holds the editor of the latest call that took one, and stays null until then.
    const CNewLevelEditor* levels = nullptr;
    int32_t spawnPoint = 0;

private:
    void Record(const char* call, CNewLevelEditor& of) {
        calls.push_back(call);
        levels = &of;
    }
};

}  // namespace zovk::test
