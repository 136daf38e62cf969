#pragma once
// Editor page 4: the project's behaviours as the behaviour file holds them, each naming its
// level, its owner and the slot it answers; level preparation copies a level's into the
// behaviour runtime.
#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

#include "flow/editor_link/editor_page.h"
#include "game/behaviours/behaviour_instance.h"

// An instruction as stored, with the three values the file keeps beside it.
struct StoredInstruction : Instruction {
    StoredInstruction();
    int32_t storedVector[3] = {};
};

class CDXWindow;

// The editor's graph of the behaviours: windows and blocks that the GUI manager owns.
struct BehaviourGraphView {
    static constexpr int kSlots = 512;
    std::array<CDXWindow*, kSlots> windows{};
    std::array<void*, kSlots> blocks{};
};

struct CBehaviour {
    int32_t levelId = -1;
    int32_t ownerKind = 0;
    int32_t ownerUID = -1;
    int32_t slot = 0;
    std::deque<StoredInstruction> instructions;
};

class CBehaviourLibrary : public CEditorPage {
public:
    // Appends the file's behaviours and loads its variable table; a missing file loads
    // nothing, a wrong one shows its box, a short one keeps what was read and is logged.
    void Load(std::u16string_view path, int32_t currentLevelId);
    // No behaviours, and the graph view's lines, windows and blocks gone (Reset).

    bool AllowFlaggedModelPass() const override { return true; }
    bool AllowEffectsPass() const override { return true; }
    void Reset() override;

    const CBehaviour* GetBehaviour(int32_t index) const;
    int32_t GetBehaviourCount() const { return static_cast<int32_t>(m_behaviours.size()); }
    BehaviourGraphView& GetGraphView() { return m_graphView; }

private:
    void ReleaseGraphView();

    std::deque<CBehaviour> m_behaviours;
    BehaviourGraphView m_graphView;
};
