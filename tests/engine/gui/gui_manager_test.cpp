/*
 * Checks the bookkeeping of a GUI manager: fixed tables with their capacities, ownership, z-order,
 * device loss, teardown and starting state. Nothing is drawn; probe objects write a line to a
 * shared journal when they are destroyed, deleted, sent a key or told to drop device objects, and
 * the tests compare those lines in order. Probes that the manager accepts are made with new,
 * because removal or teardown deletes them. Those it should refuse mostly live on the stack, where
 * a delete would be an error. Grids differ: teardown leaves them, so a test that adds one removes
 * it itself.
 */
#include "engine/gui/gui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/listener_list.h"
#include "engine/gui/scroll_bar.h"
#include "platform/framework/messages.h"
#include "tests/basics/log_fixture.h"
#include "tests/engine/gui/gui_probes.h"

namespace {

using guiprobe::Journal;

// Gives each test a fresh manager and journal, since the test framework builds a new fixture
// object for every test. The base fixture supplies the log text that the capacity test reads.
class GuiManager : public zovk::test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        g_pDXGUIManager = &manager;
    }

    // The result must be handed to the manager, which deletes it on removal; a control that is
    // never added would leak.
    guiprobe::Control* NewControl(const std::string& name, ControlKind kind) {
        return new guiprobe::Control(journal, name, kind);
    }

    // Filled first so that a failed test leaves nothing behind when the manager goes.
    Journal journal;
    // Members are destroyed in reverse order of declaration, so the manager goes before the
    // journal and a probe deleted at that point can still write its line. Swapping the two would
    // leave such probes with a dead journal.
    CDXGUIManager manager;
};

TEST_F(GuiManager, EachKindsTableTakesItsCapacityThenRefusesWithItsMessageAndReusesAFreedSlot) {
    const struct {
        ControlKind kind;
        int capacity;
        // Null marks a kind that is refused without any log line.
        const char* logged;
    } cases[] = {
        {ControlKind::Button, 640, "Error: Unable to allocate Button.\n"},
        {ControlKind::StaticText, 800, "Error: Unable to allocate StaticText.\n"},
        {ControlKind::Timeline, 5, "Error: Unable to allocate Timeline.\n"},
        {ControlKind::SingleSlot, 1, "Error: Unable to allocate control.\n"},
        {ControlKind::AccordionScope, 60, nullptr},
    };
    // The manager is shared by all rounds and stays full of the earlier kinds, so a later kind
    // reaching its own capacity also shows that the tables don't eat into each other.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<CDXControl*> added;
        for (int i = 0; i < c.capacity; ++i) {
            added.push_back(NewControl("c", c.kind));
            ASSERT_TRUE(manager.AddControl(added.back()));
        }
        // The log only grows across the rounds, so its length here marks where the refused call's
        // own output starts.
        const std::string before = SystemLog();
        guiprobe::Control refused(journal, "refused", c.kind);
        EXPECT_FALSE(manager.AddControl(&refused));
        const std::string added_lines = SystemLog().substr(before.size());
        EXPECT_EQ(added_lines, c.logged ? c.logged : "") << "one line per refused call, none for a silent kind";
        EXPECT_EQ(manager.CountControls(c.kind), c.capacity);

        // Frees a slot from inside the table, such as index 320 of 640 or 2 of 5, so reuse can't
        // depend on the last slot alone. With a capacity of 1 the index is 0, the only slot.
        manager.RemoveControl(added[static_cast<size_t>(c.capacity / 2)]);
        EXPECT_TRUE(manager.AddControl(NewControl("again", c.kind))) << "the freed slot is taken again";
        EXPECT_EQ(manager.CountControls(c.kind), c.capacity);
    }
    EXPECT_EQ(manager.CountControls(ControlKind::CheckBox), 0) << "each kind has a table of its own";
}

TEST_F(GuiManager, AControlIsTakenOnceAndOnlyIntoATableOfItsKind) {
    guiprobe::Control unknown(journal, "unknown", static_cast<ControlKind>(3));
    EXPECT_FALSE(manager.AddControl(&unknown));
    EXPECT_FALSE(manager.AddControl(nullptr));
    guiprobe::Control* button = NewControl("button", ControlKind::Button);
    ASSERT_TRUE(manager.AddControl(button));
    EXPECT_FALSE(manager.AddControl(button));
    EXPECT_EQ(manager.CountControls(ControlKind::Button), 1);
}

TEST_F(GuiManager, RemovingAControlDestroysAndDeletesItOnceWhileNullOrAStrangerIsLeftAlone) {
    guiprobe::Control* button = NewControl("button", ControlKind::Button);
    ASSERT_TRUE(manager.AddControl(button));
    // Shares its kind with the held button, so the manager has to tell them apart by address
    // rather than by kind.
    guiprobe::Control stranger(journal, "stranger", ControlKind::Button);

    manager.RemoveControl(nullptr);
    manager.RemoveControl(&stranger);
    EXPECT_TRUE(journal.lines.empty());

    manager.RemoveControl(button);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"button destroyed", "button deleted"}));
    EXPECT_EQ(manager.CountControls(ControlKind::Button), 0);
}

TEST_F(GuiManager, KeyDownAndCharacterMessagesReachEveryTextBoxAndSpinBoxAndNothingElse) {
    ASSERT_TRUE(manager.AddControl(new guiprobe::TextEntry(journal, "text", ControlKind::TextBox)));
    ASSERT_TRUE(manager.AddControl(new guiprobe::TextEntry(journal, "spin", ControlKind::SpinBox)));
    ASSERT_TRUE(manager.AddControl(NewControl("button", ControlKind::Button)));
    const struct {
        uint32_t message;
        bool routed;
    } cases[] = {
        {framework::WM_KEYDOWN, true},     {framework::WM_CHAR, true},       {framework::WM_KEYUP, false},
        {framework::WM_SYSKEYDOWN, false}, {framework::WM_MOUSEMOVE, false},
    };
    // The journal is emptied for each message, so an unrouted one must leave it empty. For a
    // routed one the exact comparison also proves that the button got nothing and that the text
    // box comes before the spin box.
    for (const auto& c : cases) {
        journal.lines.clear();
        manager.ProcessKeyboard(nullptr, c.message, 65, 0);
        const std::string key = "key " + std::to_string(c.message) + ":65";
        if (c.routed) {
            EXPECT_EQ(journal.lines, (std::vector<std::string>{"text " + key, "spin " + key})) << c.message;
        } else {
            EXPECT_TRUE(journal.lines.empty()) << c.message;
        }
    }
}

TEST_F(GuiManager, EveryKindOfWindowDropsItsDeviceObjectsOnLossAndReset) {
    ASSERT_TRUE(manager.AddWindow(new guiprobe::Window(journal, "window")));
    auto* grid = new guiprobe::Grid(journal, "grid");
    ASSERT_TRUE(manager.AddGrid(grid));
    ASSERT_TRUE(manager.AddFileBox(new guiprobe::FileBox(journal, "files", 0)));
    manager.SetEntityRibbon(new guiprobe::Ribbon(journal, "ribbon"));
    const std::vector<std::string> dropped{"window dropped", "grid dropped", "files dropped", "ribbon dropped"};

    manager.OnLostDevice();
    EXPECT_EQ(journal.lines, dropped);
    journal.lines.clear();
    manager.OnResetDevice(640, 480);
    EXPECT_EQ(journal.lines, dropped);
    // The manager doesn't delete grids in its teardown, so the test has to give this one back
    // while the journal still exists.
    manager.RemoveGrid(grid);
}

TEST_F(GuiManager, AResetKeepsEachWindowsRelativePlaceOnceTheFirstResetLearnedTheSize) {
    auto* window = new guiprobe::Window(journal, "window", {100, 50});
    ASSERT_TRUE(manager.AddWindow(window));

    manager.OnResetDevice(1024, 768);
    EXPECT_EQ(window->GetScreenPosition().x, 100) << "the first reset only learns the size";
    EXPECT_EQ(window->GetScreenPosition().y, 50);

    // Both sides halve, so 100 / 1024 x 512 = 50 and 50 / 768 x 384 = 25.
    manager.OnResetDevice(512, 384);
    EXPECT_EQ(window->GetScreenPosition().x, 50);
    EXPECT_EQ(window->GetScreenPosition().y, 25);

    manager.OnResetDevice(1000, 1000);
    EXPECT_EQ(window->GetScreenPosition().x, 97) << "truncated: 50 / 512 x 1000 = 97.66";
    EXPECT_EQ(window->GetScreenPosition().y, 65) << "truncated: 25 / 384 x 1000 = 65.1";
}

TEST_F(GuiManager, RemovingAWindowTakesItOutOfTheZOrderAndTheNextOneBecomesTheTop) {
    auto* back = new guiprobe::Window(journal, "back");
    auto* front = new guiprobe::Window(journal, "front");
    ASSERT_TRUE(manager.AddWindow(back));
    ASSERT_TRUE(manager.AddWindow(front));
    EXPECT_EQ(manager.GetTopWindow(), front);
    // Never added, so removing it must neither touch it nor disturb the z-order.
    guiprobe::Window stranger(journal, "stranger");

    manager.RemoveWindow(nullptr);
    manager.RemoveWindow(&stranger);
    manager.RemoveGrid(nullptr);
    manager.RemoveFileBox(nullptr);
    manager.RemoveGizmo(nullptr);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(manager.GetTopWindow(), front);

    manager.RemoveWindow(front);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"front destroyed", "front deleted"}));
    EXPECT_EQ(manager.GetTopWindow(), back);
    EXPECT_EQ(manager.GetZOrder()[0], back);
    EXPECT_EQ(manager.GetZOrder()[1], nullptr);
    manager.RemoveWindow(back);
    EXPECT_EQ(manager.GetTopWindow(), nullptr);
}

TEST_F(GuiManager, AFileBoxLeavesItsScrollPositionForTheNextOfItsKind) {
    const struct {
        // Positions are kept for kinds 0 and 7, while 8 and -1 lie just outside and read back as 0
        // even though their boxes were scrolled to 12 as well.
        int32_t kind;
        int32_t remembered;
    } cases[] = {{0, 12}, {7, 12}, {8, 0}, {-1, 0}};
    for (const auto& c : cases) {
        auto* box = new guiprobe::FileBox(journal, "box", c.kind);
        box->Create(0, 0, 200, 100, u"box", 0, kGuiWhite, kGuiWhite, false, nullptr);
        // The range comes first so that position 12 lies within it.
        box->GetScrollBar()->SetRange(20);
        box->SetScrollPosition(12);
        ASSERT_TRUE(manager.AddFileBox(box));
        manager.RemoveFileBox(box);
        // The box is already deleted here, so the position has to come from the manager, looked up
        // by kind.
        EXPECT_EQ(manager.GetFileBoxScrollPosition(c.kind), c.remembered) << c.kind;
    }
}

TEST_F(GuiManager, TheWindowTableIsFixedAndAWindowIsTakenOnlyOnce) {
    std::vector<guiprobe::Window*> windows;
    for (int i = 0; i < CDXGUIManager::kWindowSlots; ++i) {
        windows.push_back(new guiprobe::Window(journal, "w"));
        ASSERT_TRUE(manager.AddWindow(windows.back()));
    }
    guiprobe::Window extra(journal, "extra");
    EXPECT_FALSE(manager.AddWindow(&extra));
    // Leaves one slot free, so the refusal that follows can only come from the window being held
    // already, not from a full table. The pointer at index 0 is dangling from here on.
    manager.RemoveWindow(windows[0]);
    EXPECT_FALSE(manager.AddWindow(windows[1])) << "already held";
}

TEST_F(GuiManager, BlocksComeFromAFixedTableAndOnlyTheManagersOwnAreReleased) {
    std::vector<void*> blocks;
    for (int i = 0; i < CDXGUIManager::kBlockSlots; ++i) {
        blocks.push_back(manager.AllocateBlock(16));
        ASSERT_NE(blocks.back(), nullptr);
    }
    EXPECT_EQ(manager.AllocateBlock(16), nullptr);
    int outside = 0;
    // The table is still full, so the failed allocation below proves that neither a foreign
    // pointer nor null freed a slot.
    manager.ReleaseBlock(&outside);
    manager.ReleaseBlock(nullptr);
    EXPECT_EQ(manager.AllocateBlock(16), nullptr) << "nothing was released";
    manager.ReleaseBlock(blocks[5]);
    EXPECT_NE(manager.AllocateBlock(16), nullptr);
}

TEST_F(GuiManager, TerminateDeletesWhatItHoldsButTheGridsAndASecondRunFindsNothing) {
    manager.AddControl(NewControl("button", ControlKind::Button));
    manager.AddControl(NewControl("scroll", ControlKind::ScrollBar));
    manager.AddWindow(new guiprobe::Window(journal, "window"));
    auto* grid = new guiprobe::Grid(journal, "grid");
    manager.AddGrid(grid);
    manager.AddFileBox(new guiprobe::FileBox(journal, "files", 1));
    manager.AddFolderBox(new guiprobe::FolderBox(journal, "folders"));
    manager.SetEntityRibbon(new guiprobe::Ribbon(journal, "ribbon"));
    ASSERT_NE(manager.AddGizmo(nullptr, nullptr, nullptr, 0, 0), nullptr);
    ASSERT_NE(manager.AllocateBlock(8), nullptr);
    manager.PictureRecords().push_back(GuiPictureRecord{u"picture", nullptr, new CSpriteFrame});

    manager.Terminate();
    // The order is part of the expectation: the file box goes first and the folder box last, with
    // the window deleted before the controls. Only the file box reports being destroyed before its
    // deletion.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"files destroyed", "files deleted", "ribbon deleted", "window deleted",
                                        "button deleted", "scroll deleted", "folders deleted"}))
        << "controls go without their Destroy";
    EXPECT_EQ(manager.GetGizmos()[0], nullptr);
    EXPECT_TRUE(manager.PictureRecords().empty());
    EXPECT_EQ(manager.GetListenerList(), nullptr);
    EXPECT_EQ(manager.GetTopWindow(), nullptr) << "no window listed may be gone";
    EXPECT_EQ(manager.GetZOrder()[0], nullptr);
    EXPECT_NE(manager.AllocateBlock(8), nullptr) << "the blocks went";

    journal.lines.clear();
    manager.Terminate();
    // Serves as a probe of what is still listed, since any window, file box or ribbon left behind
    // would add its own dropped line.
    manager.OnLostDevice();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"grid dropped"})) << "only the grid is left, to its owner";
    manager.RemoveGrid(grid);
    // Only the last line is compared, so whatever the removal writes before the deletion is left
    // open.
    EXPECT_EQ(journal.lines.back(), "grid deleted");
}

TEST_F(GuiManager, StartsReadyWithAListenerListAndNoSkinPictures) {
    EXPECT_TRUE(manager.IsReady());
    EXPECT_NE(manager.GetListenerList(), nullptr);
    // An index of -1 means no picture, which is what each sampled slot holds before a skin is
    // loaded.
    for (int index : {0, 79, 80, 98, 119}) EXPECT_EQ(manager.GetSkinPicture(index), -1) << index;
    EXPECT_EQ(manager.GetStatusText()[0], u'\0');
    EXPECT_EQ(manager.GetDeviceFont(), nullptr);
    // No font has been made at this point, so this call must cope with having nothing to remove.
    manager.RemoveFont();
    EXPECT_FALSE(manager.IsEscapeLatched());
    manager.LatchEscape();
    EXPECT_TRUE(manager.IsEscapeLatched());
}

}  // namespace
