// The editor pages' resets of a project load: which pages reset and in what order, what the
// sound and particle pages clear, hide and delete, and that pages without their windows, text
// boxes, arc-ball or preview reset all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Halvorn/Hvn/zuzezeraruri/gui_manager.h"
#include "Halvorn/Hvn/zuzezeraruri/tab_strip.h"
#include "Halvorn/Hvn/zuzezeraruri/text_box.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"
#include "editor/pages/particle_editor_page.h"
#include "editor/pages/sound_editor_page.h"
#include "editor/pane_rows.h"
#include "flow/flow_globals.h"
#include "game/entities/entity.h"
#include "tests/editor/pane_host.h"

namespace {

using zovk::test::PaneHost;

// An edit whose deletion is written down with its page's number.
class LoggedEdit : public PageEdit {
public:
    // The log is kept by reference and written on deletion, so it must outlive the edit.
    LoggedEdit(std::string& log, int page) : m_log(log), m_page(page) {}
    // Runs when a page's history deletes the edit, which puts that page's number into the log at
    // the moment its reset happens.
    ~LoggedEdit() override { m_log += std::to_string(m_page) + " "; }

private:
    std::string& m_log;
    int m_page;
};

// Stands in for pages whose reset goes through the virtual call. It writes its number to the same
// log as LoggedEdit, so one string shows the order across both kinds of page.
class RecordingPage : public CEditorPage {
public:
    RecordingPage(std::string& log, int page) : m_log(log), m_page(page) {}
    void Reset() override { m_log += std::to_string(m_page) + " "; }

private:
    std::string& m_log;
    int m_page;
};

// A sound page whose own virtual reset the load must not call instead.
class SoundPageSeenVirtually : public CSoundEditorPage {
public:
    explicit SoundPageSeenVirtually(std::string& log) : m_log(log) {}
    // If the load made a virtual call, this word would appear in the log in place of the 6 that
    // the deleted edit writes.
    void Reset() override { m_log += "virtual "; }

private:
    std::string& m_log;
};

// The counters live outside the entity, so they can still be read after the reset has deleted it.
class PreviewEntity : public CEntity {
public:
    PreviewEntity(int& cleanups, int& deletions) : m_cleanups(cleanups), m_deletions(deletions) {}
    ~PreviewEntity() override { ++m_deletions; }
    // A virtual call made from the base destructor would no longer reach this override, so a count
    // of one shows that Cleanup ran while the entity was whole. It passes on to CEntity so that
    // the real cleanup still happens.
    void Cleanup() override {
        ++m_cleanups;
        CEntity::Cleanup();
    }

private:
    int& m_cleanups;
    int& m_deletions;
};

class PageResets : public PaneHost {
protected:
    void TearDown() override {
        // The tests register pages that live on their stack. Those pointers are dead by now and
        // are dropped before the base teardown runs.
        g_EditorPages = {};
        PaneHost::TearDown();
    }

    CDXTextBox* TextBox(const char16_t* text) {
        return g_pDXGUIManager->AddTextBox(Windows().NodePaneWindow, 10, 10, 100, 20, kPaneColour, text, kFilterAll);
    }
};

// Pages 6 and 10 are real pages, and they show their place in the order through the edits they
// delete. Page 7 is registered but appears in neither expected log, so the reset leaves it out.
TEST_F(PageResets, ThePagesThatExistResetInTheirOrderAndPageThreeOnlyWithoutAProjectFile) {
    for (const bool projectRead : {true, false}) {
        SCOPED_TRACE(projectRead);
        std::string log;
        // Declared after the log, so the pages and their edits are destroyed before the string
        // they write to.
        RecordingPage five(log, 5), three(log, 3), nine(log, 9), eight(log, 8), seven(log, 7);
        SoundPageSeenVirtually sound(log);
        CParticleEditorPage particles;
        sound.history.entries[sound.history.count++] = new LoggedEdit(log, 6);
        particles.history.entries[particles.history.count++] = new LoggedEdit(log, 10);
        g_EditorPages = {};
        // The index decides which page is which, and each index equals the number that page logs.
        // The pairs are listed in an order other than the expected one, so the order of
        // registration can't explain the result.
        for (auto [index, page] : {std::pair<int, CEditorPage*>{5, &five}, {3, &three}, {6, &sound}, {10, &particles},
                                   {9, &nine}, {8, &eight}, {7, &seven}}) {
            g_EditorPages.pages[index] = page;
        }
        editor.ResetEditorPages(projectRead);
        // With a project read, 3 is missing; without one, it comes between 5 and 6.
        EXPECT_EQ(log, projectRead ? "5 6 10 9 8 " : "5 3 6 10 9 8 ");
        EXPECT_EQ(sound.history.count, 0);
        EXPECT_EQ(sound.history.entries[0], nullptr);
    }
    // Missing pages are passed over.
    g_EditorPages = {};
    editor.ResetEditorPages(false);
}

TEST_F(PageResets, TheSoundPageHidesItsWindowsAndEmptiesItsHistory) {
    CSoundEditorPage sound;
    // The null in the middle checks that a missing window does not stop the hiding of the one
    // after it.
    sound.windows = {Windows().NodePaneWindow, nullptr, Windows().BackgroundWindow};
    Windows().NodePaneWindow->SetVisible(true, true);
    Windows().BackgroundWindow->SetVisible(true, true);
    std::string log;
    sound.history.entries[0] = new LoggedEdit(log, 1);
    // Slot 5 lies beyond the count of 2, yet its edit must be deleted too: the reset goes through
    // the slots and does not stop at the count.
    sound.history.entries[5] = new LoggedEdit(log, 2);
    sound.history.count = 2;
    // The qualified name calls this class's Reset directly, without virtual dispatch.
    sound.CSoundEditorPage::Reset();
    EXPECT_FALSE(Windows().NodePaneWindow->IsVisible());
    EXPECT_FALSE(Windows().BackgroundWindow->IsVisible());
    EXPECT_EQ(log, "1 2 ");
    EXPECT_EQ(sound.history.count, 0);
}

// Runs once with the particle page current and once with page 2. Only the main window's visibility
// should differ between the two.
TEST_F(PageResets, TheParticlePageClearsItsFieldsDeletesItsPreviewAndShowsItsWindowOnlyWhenCurrent) {
    for (const int current : {kParticleEditorPage, 2}) {
        SCOPED_TRACE(current);
        g_EditorPages.current = current;
        CParticleEditorPage particles;
        particles.propertyTabs = Windows().PropertyTabs;
        // Starts on a tab other than the first, so the return to index 0 and the hiding of the
        // tags page can both be seen.
        CDXWindow::SetTabIndex(Windows().PropertyTabs, kTagsTab);
        Windows().PropertyTabs->ShowCurrentPageOnly();
        particles.mainWindow = Windows().NodePaneWindow;
        particles.secondWindow = Windows().ElementPaneWindow;
        // The window starts in the opposite state to the one expected, hidden when the page is
        // current and shown when it isn't, so the reset has to change it in both runs.
        Windows().NodePaneWindow->SetVisible(current != kParticleEditorPage, true);
        Windows().ElementPaneWindow->SetVisible(true, true);
        std::u16string(u"Sparks").copy(particles.names[0], kParticleNameUnits);
        std::u16string(u"Smoke").copy(particles.names[1], kParticleNameUnits);
        particles.textBoxes[0] = TextBox(u"Sparks");
        particles.textBoxes[1] = TextBox(u"Smoke");
        // The arc-ball is on the stack and the page only gets its address, so the reset may change
        // its fields but must not delete it.
        ArcBall arcBall{CVector3(0.5f, 1.0f, 0.0f), true};
        particles.arcBall = &arcBall;
        int cleanups = 0, deletions = 0;
        // Ownership passes to the page here: the reset cleans the entity up, deletes it and nulls
        // the pointer.
        particles.previewEntity = new PreviewEntity(cleanups, deletions);
        // Moves the camera away from the values checked below, so that they can only come from the
        // reset.
        camera.SetPosition(CVector3(5, 5, 5));
        camera.SetFollowTarget(CVector3(1, 2, 3));

        particles.CParticleEditorPage::Reset();
        EXPECT_EQ(particles.names[0][0], u'\0');
        EXPECT_EQ(particles.names[1][0], u'\0');
        EXPECT_EQ(std::u16string(particles.textBoxes[0]->GetText()), u"");
        EXPECT_EQ(std::u16string(particles.textBoxes[1]->GetText()), u"");
        EXPECT_FALSE(arcBall.dragging);
        EXPECT_EQ(arcBall.rotation.x, 0.0f);
        EXPECT_EQ(particles.previewEntity, nullptr);
        EXPECT_EQ(cleanups, 1);
        EXPECT_EQ(deletions, 1);
        levelnodes::ExpectVector(*camera.GetPosition(), {0, 80, -200});
        levelnodes::ExpectVector(*camera.GetTarget(), {0, 0, 0});
        EXPECT_EQ(Windows().PropertyTabs->GetCurrentIndex(), 0);
        EXPECT_FALSE(Windows().TagsPage->IsVisible()) << "the tab current before is hidden";
        EXPECT_EQ(Windows().NodePaneWindow->IsVisible(), current == kParticleEditorPage);
        EXPECT_FALSE(Windows().ElementPaneWindow->IsVisible());
    }
}

// Both pages are used as constructed, with no windows or other parts set. The sound page only has
// to return, while the particle page must still put the camera back.
TEST_F(PageResets, PagesWithoutTheirWindowsTextBoxesArcBallOrPreviewResetAllTheSame) {
    CSoundEditorPage sound;
    sound.CSoundEditorPage::Reset();
    CParticleEditorPage particles;
    particles.CParticleEditorPage::Reset();
    levelnodes::ExpectVector(*camera.GetPosition(), {0, 80, -200});
}

}  // namespace
