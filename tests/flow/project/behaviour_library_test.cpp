/*
 * Writes behaviour files of several versions into a temporary folder, loads them into a library
 * and checks what was read, then checks what a reset gives back. Loading adds to what the library
 * already holds, so a test that wants a fresh count resets it first. Errors are read from the log
 * text, and property names are resolved against entities of the probe world.
 */
#include "flow/project/behaviour_library.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "game/definitions/variable_list.h"
#include "platform/os/text.h"
#include "tests/engine/gui/gui_probes.h"
#include "tests/game/entities/probe_world.h"
#include "tests/support/behaviour_file_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::BehaviourFile;
using testsupport::StoredBehaviourFields;

class BehaviourLibrary : public probe::World {
protected:
    // Writes the file and loads it with level 9 current.
    void Load(const testsupport::BinaryWriter& file) {
        file.WriteToFile(folder.Path(), "game.zvb");
        // The 9 is the level id that behaviours take when their file version stores none.
        library.Load(folder.Wide() + u"/game.zvb", 9);
    }
    testsupport::TempFolder folder;
    CBehaviourLibrary library;
};

TEST_F(BehaviourLibrary, EachVersionReadsItsLayout) {
    // Version 1 yields no variables. Versions 1 to 3 take the level passed to the load, 9, while
    // version 4 brings its own, 3.
    struct Case {
        int32_t version;
        int32_t levelId;
        int32_t variables;
    } cases[] = {{1, 9, 0}, {2, 9, 1}, {3, 9, 1}, {4, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        library.Reset();
        // The variables live in a list of their own, which is cleared here along with the library
        // so that each version's count starts at 0.
        variables.Clear();
        StoredBehaviourFields behaviour;
        behaviour.instructions[0].inputs = {{7, 1, 0}};
        behaviour.instructions[0].outputs = {{8, 0, 2}, {9, 1, 2}};
        // The behaviour is written twice and the second copy is checked: it comes out right only
        // if the first was read to its exact end.
        Load(BehaviourFile(c.version, {behaviour, behaviour}, {testsupport::VariableRecordFields{}}));
        ASSERT_EQ(library.GetBehaviourCount(), 2);
        const CBehaviour& loaded = *library.GetBehaviour(1);
        EXPECT_EQ(loaded.levelId, c.levelId);
        EXPECT_EQ(loaded.ownerUID, 70);
        ASSERT_EQ(loaded.instructions.size(), 1u);
        EXPECT_FLOAT_EQ(loaded.instructions[0].constant, 2.5f);
        EXPECT_EQ(loaded.instructions[0].outputs.size(), 2u);
        EXPECT_EQ(loaded.instructions[0].outputs[1].nodeId, 9);
        EXPECT_EQ(variables.GetCount(), c.variables);
        EXPECT_EQ(log.find("Unexpected end"), std::string::npos) << log;
    }
    // Two behaviours are loaded, so 2 is the first index past the end; it and a negative index
    // give null.
    EXPECT_EQ(library.GetBehaviour(2), nullptr);
    EXPECT_EQ(library.GetBehaviour(-1), nullptr);
}

TEST_F(BehaviourLibrary, ATargetIsBoundAgainByItsPropertyName) {
    Create<probe::NPC>(2).Place(70);
    StoredBehaviourFields behaviour;
    behaviour.instructions.resize(2);
    for (auto& instruction : behaviour.instructions) {
        // The stored property index 5 is deliberately out of date, and 70 is the UID of the entity
        // placed above.
        instruction.target[0] = 5;
        instruction.target[1] = 70;
    }
    behaviour.instructions[0].propertyName = u"Health";
    behaviour.instructions[1].propertyName = u"No Such Property";
    Load(BehaviourFile(4, {behaviour}));
    const CBehaviour& loaded = *library.GetBehaviour(0);
    // Health is found at index 1 of the entity, which replaces the stored 5. An unknown name finds
    // nothing, so the second target keeps its 5.
    EXPECT_EQ(loaded.instructions[0].target.propertyIndex, 1);
    EXPECT_EQ(loaded.instructions[1].target.propertyIndex, 5);
}

TEST_F(BehaviourLibrary, LoadingTwiceHoldsBothAndAShortFileKeepsWhatWasRead) {
    Load(BehaviourFile(4, {StoredBehaviourFields{}}));
    Load(BehaviourFile(4, {StoredBehaviourFields{}}));
    EXPECT_EQ(library.GetBehaviourCount(), 2);
    testsupport::BinaryWriter file = BehaviourFile(4, {StoredBehaviourFields{}, StoredBehaviourFields{}});
    std::vector<uint8_t> bytes = file.Data();
    // Losing the last 40 bytes makes the read run out before the end, but the first behaviour is
    // complete by then and is kept.
    bytes.resize(bytes.size() - 40);
    library.Reset();
    Load(testsupport::BinaryWriter().Bytes(bytes));
    EXPECT_GE(library.GetBehaviourCount(), 1);
    EXPECT_NE(log.find("Error: Unexpected end of Behaviour file. (" + os::Utf16ToUtf8(folder.Wide()) + "/game.zvb)\n"),
              std::string::npos)
        << log;
}

TEST_F(BehaviourLibrary, AResetGivesTheGraphViewsWindowsAndBlocksBackToTheGuiManager) {
    guiprobe::Journal journal;
    CDXGUIManager manager;
    g_pDXGUIManager = &manager;
    // Allocated with new because the manager deletes the windows it holds; the journal below
    // records that deletion.
    auto* window = new guiprobe::Window(journal, "graph");
    ASSERT_TRUE(manager.AddWindow(window));
    BehaviourGraphView& view = library.GetGraphView();
    view.windows[3] = window;
    for (void*& block : view.blocks) block = manager.AllocateBlock(4);
    // A local window that was never added to the manager. The reset may only forget the pointer,
    // since deleting it would free stack memory.
    guiprobe::Window stranger(journal, "stranger");
    view.windows[BehaviourGraphView::kSlots - 1] = &stranger;

    library.Reset();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"graph destroyed", "graph deleted"}))
        << "a window the manager does not hold stays with whoever made it";
    for (int i = 0; i < BehaviourGraphView::kSlots; ++i) {
        EXPECT_EQ(view.windows[i], nullptr);
        EXPECT_EQ(view.blocks[i], nullptr);
    }
    EXPECT_NE(manager.AllocateBlock(4), nullptr) << "the blocks were released";
    // A second reset finds an empty view and must cope with it.
    library.Reset();
    // The manager is a local, so the global must not point to it after the test.
    g_pDXGUIManager = nullptr;
}

TEST_F(BehaviourLibrary, AResetWithoutAGuiManagerStillForgetsTheGraphView) {
    int block = 0;
    // Any address will do: with no manager to return the block to, the reset only drops the
    // pointer.
    library.GetGraphView().blocks[0] = &block;
    library.Reset();
    EXPECT_EQ(library.GetGraphView().blocks[0], nullptr);
}

}  // namespace
