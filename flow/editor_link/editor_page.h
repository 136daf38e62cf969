#pragma once
// The interface of the editor pages kept in the editor page table. In the player only the
// project (page 0), the level container (page 2) and the behaviour library (page 4) exist; in
// editor mode the current page decides which of the base game's render passes draw.
#include <cstdint>

class CEditorPage {
public:
    virtual ~CEditorPage() = default;
    virtual void Initialise() {}
    // Whether the game part of the frame runs.
    virtual bool Update() { return false; }
    virtual void Uninitialise() {}
    virtual bool AllowModelPass() const { return false; }
    virtual bool AllowFlaggedModelPass() const { return false; }
    virtual bool AllowSpriteAndInterfacePass() const { return false; }
    virtual bool AllowEffectsPass() const { return false; }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // Before a part of the project is loaded into the page.
    virtual void Reset() {}
    virtual void Notify(int32_t /*what*/) {}
    virtual bool HasBeenModified() const { return false; }
    // The device was destroyed, lost or reset.
    virtual void OnDestroyLostReset() {}
};

constexpr int kEditorPageCount = 12;
constexpr int kBehaviourLibraryPage = 4;
// Game frames that know the device was made again.
constexpr int32_t kDeviceResetFrames = 5;

struct EditorPageTable {
    CEditorPage* pages[kEditorPageCount] = {};
    int current = 0;
};

// Tells every existing page of g_EditorPages that the device was destroyed, lost or reset,
// then marks the frames that follow.
void PagesOnDestroyLostReset();
// The current page of the table, or null.
CEditorPage* CurrentPage();
