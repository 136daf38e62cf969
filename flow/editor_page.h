#pragma once
// The interface of the editor pages kept in the editor page table. In the player only the
// project (page 0), the level container (page 2) and the behaviour library (page 4) exist.

class CEditorPage {
public:
    virtual ~CEditorPage() = default;
    virtual void Initialise() {}
    virtual void Uninitialise() {}
    // The device was destroyed, lost or reset.
    virtual void OnDestroyLostReset() {}
};

constexpr int kEditorPageCount = 12;
constexpr int kBehaviourLibraryPage = 4;

struct EditorPageTable {
    CEditorPage* pages[kEditorPageCount] = {};
    int current = 0;
};

// Tells every existing page of g_EditorPages that the device was destroyed, lost or reset.
void PagesOnDestroyLostReset();
