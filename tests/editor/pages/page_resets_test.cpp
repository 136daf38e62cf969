// The editor pages' resets of a project load: which pages reset and in what order, what the
// entity library, sound, particle, HUD and front-end pages clear, hide and delete, the front-end
// page list, and that pages without their windows, text boxes, arc-ball or preview reset all the
// same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/pages/entity_library_page.h"
#include "editor/pages/front_end_editor.h"
#include "editor/pages/hud_editor.h"
#include "editor/pages/particle_editor_page.h"
#include "editor/pages/sound_editor_page.h"
#include "editor/kit/pane_rows.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/static_text.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/text_box.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "game/entities/entity.h"
#include "tests/editor/pane_host.h"

namespace {

using zovk::test::PaneHost;

// An edit whose deletion is written down with its page's number.
class LoggedEdit : public PageEdit {
public:
    // The page number is only a tag for the log. The edit keeps a reference to the string, so the
    // log has to outlive it.
    LoggedEdit(std::string& log, int page) : m_log(log), m_page(page) {}
    // Writing from the destructor shows both that a history's edit was really deleted and when,
    // relative to the other entries in the same log.
    ~LoggedEdit() override { m_log += std::to_string(m_page) + " "; }

private:
    std::string& m_log;
    int m_page;
};

// A page whose reset does nothing but write its number, in the same form as LoggedEdit, so that
// resets and history deletions read as one sequence in a shared log.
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
    // The logs are compared whole, so a single "virtual " in one fails the test.
    void Reset() override { m_log += "virtual "; }

private:
    std::string& m_log;
};

// The editor's own page kinds with a virtual reset of a class built on them, which the load must
// not call instead of theirs.
template <class Page>
class SeenVirtually : public Page {
public:
    explicit SeenVirtually(std::string& log) : m_log(log) {}
    void Reset() override { m_log += "virtual "; }

private:
    std::string& m_log;
};

// An entity that counts its cleanups and deletions in integers of the test, which can still be
// read once the entity is gone.
class PreviewEntity : public CEntity {
public:
    PreviewEntity(int& cleanups, int& deletions) : m_cleanups(cleanups), m_deletions(deletions) {}
    ~PreviewEntity() override { ++m_deletions; }
    // Counts the call, then hands on to CEntity so that the entity is still cleaned up. A virtual
    // call made from CEntity's destructor would not reach this override, so a counted cleanup was
    // called before the deletion began.
    void Cleanup() override {
        ++m_cleanups;
        CEntity::Cleanup();
    }

private:
    int& m_cleanups;
    int& m_deletions;
};

// Adds to the hosted panes the global page table and front end that the resets work on. The tests
// put pages from their own stack frames into the table.
class PageResets : public PaneHost {
protected:
    // The pages in the table were locals of the test body and are already destroyed here, so the
    // table is emptied before the base shuts the editor down. The front end is still alive, as the
    // fixture owns it, but its global is cleared as well.
    void TearDown() override {
        g_EditorPages = {};
        g_pFrontEnd = nullptr;
        PaneHost::TearDown();
    }

    // A text box holding the text, on the node pane window. Each one gets the same place, which
    // does not matter because the tests read only its text.
    CDXTextBox* TextBox(const char16_t* text) {
        return g_pDXGUIManager->AddTextBox(Windows().NodePaneWindow, 10, 10, 100, 20, kPaneColour, text, kFilterAll);
    }
    // The front end the front-end editor edits, with elements on the pages given.
    CFrontEnd& FrontEnd(std::initializer_list<int32_t> pagesWithElements) {
        // A second call in the same test frees the front end of the first, so references taken
        // from that one are dead. The global is pointed at the new one straight after.
        frontEnd = std::make_unique<CFrontEnd>();
        // Five stands for any count but zero; no elements are filled in.
        for (const int32_t page : pagesWithElements) frontEnd->Page(page).elementCount = 5;
        g_pFrontEnd = frontEnd.get();
        return *frontEnd;
    }

    // Owned by the fixture rather than the test body, so g_pFrontEnd stays valid until TearDown
    // clears it.
    std::unique_ptr<CFrontEnd> frontEnd;
};

// The order is not that of the page numbers: by number it would be 3 5 6 8 9 10, while the log has
// to read 5 3 6 10 9 8. Page seven is in the table too, yet its number is in neither expected log,
// so this call must leave it alone.
TEST_F(PageResets, ThePagesThatExistResetInTheirOrderAndPageThreeOnlyWithoutAProjectFile) {
    for (const bool projectRead : {true, false}) {
        SCOPED_TRACE(projectRead);
        std::string log;
        RecordingPage five(log, 5), three(log, 3), nine(log, 9), eight(log, 8), seven(log, 7);
        SoundPageSeenVirtually sound(log);
        CParticleEditorPage particles;
        // The sound and particle pages write nothing when they reset, so an edit in each history
        // leaves their mark: its deletion puts 6 or 10 in the log at the moment the page empties
        // its history.
        sound.history.entries[sound.history.count++] = new LoggedEdit(log, 6);
        particles.history.entries[particles.history.count++] = new LoggedEdit(log, 10);
        g_EditorPages = {};
        // The first pair spells out its type, and the braced pairs after it are converted to that
        // type, which also turns each page's address into a CEditorPage pointer.
        for (auto [index, page] : {std::pair<int, CEditorPage*>{5, &five}, {3, &three}, {6, &sound}, {10, &particles},
                                   {9, &nine}, {8, &eight}, {7, &seven}}) {
            g_EditorPages.pages[index] = page;
        }
        editor.ResetEditorPages(projectRead);
        EXPECT_EQ(log, projectRead ? "5 6 10 9 8 " : "5 3 6 10 9 8 ");
        EXPECT_EQ(sound.history.count, 0);
        EXPECT_EQ(sound.history.entries[0], nullptr);
    }
    // Missing pages are passed over.
    g_EditorPages = {};
    editor.ResetEditorPages(false);
}

// Only the library has an edit in its history, so the log must hold just its "5 ". The HUD and
// front-end pages show that their own resets ran by hiding a window each.
TEST_F(PageResets, TheEntityLibraryHudAndFrontEndPagesRunTheirOwnResetsNotAVirtualOneBuiltOnThem) {
    std::string log;
    SeenVirtually<CEntityLibraryPage> library(log);
    library.history.entries[library.history.count++] = new LoggedEdit(log, 5);
    SeenVirtually<HUDEditor> hud(log);
    hud.window = Windows().NodePaneWindow;
    SeenVirtually<FrontEndEditor> frontEndEditor(log);
    frontEndEditor.windows[0] = Windows().BackgroundWindow;
    // Shown first, so that finding them hidden afterwards can only come from the resets.
    for (CDXWindow* window : {Windows().NodePaneWindow, Windows().BackgroundWindow}) window->SetVisible(true, true);
    g_EditorPages.pages[kEntityLibraryPage] = &library;
    g_EditorPages.pages[kHudEditorPage] = &hud;
    g_EditorPages.pages[kFrontEndEditorPage] = &frontEndEditor;
    editor.ResetEditorPages(true);
    EXPECT_EQ(log, "5 ");
    EXPECT_EQ(library.history.count, 0);
    EXPECT_FALSE(Windows().NodePaneWindow->IsVisible()) << "the HUD editor's window";
    EXPECT_FALSE(Windows().BackgroundWindow->IsVisible()) << "the front-end editor's first window";
}

TEST_F(PageResets, TheEntityLibraryPageEmptiesItsNameLetsItsPreviewGoAndShowsItsSecondWindowOnlyWhenCurrent) {
    // Page 2 stands for any other page being current.
    for (const int current : {kEntityLibraryPage, 2}) {
        SCOPED_TRACE(current);
        g_EditorPages.current = current;
        CEntityLibraryPage library;
        library.mainTabs = Windows().PropertyTabs;
        // The tags tab is made current and its page shown, so that going back to tab 0 and hiding
        // the tags page are both real changes.
        CDXWindow::SetTabIndex(Windows().PropertyTabs, kTagsTab);
        Windows().PropertyTabs->ShowCurrentPageOnly();
        library.secondWindow = Windows().ElementPaneWindow;
        // Starts in the opposite state to the one expected: hidden when the library page is
        // current, shown when it is not. A reset that left the window alone would fail in both
        // passes.
        Windows().ElementPaneWindow->SetVisible(current != kEntityLibraryPage, true);
        // The copy writes the characters without a terminator; the check below looks at the first
        // unit alone.
        std::u16string(u"Drone").copy(library.name, kTemplateNameUnits);
        library.nameBox = TextBox(u"Drone");
        // Turned and in the middle of a drag, so that the reset has both to undo.
        ArcBall arcBall{CVector3(0.5f, 1.0f, 0.0f), true};
        library.previewCamera = &arcBall;
        int cleanups = 0, deletions = 0;
        // The test keeps ownership, since the page only drops its pointer. The counters are
        // declared before the entity because its destructor still counts at the end of the pass.
        auto preview = std::make_unique<PreviewEntity>(cleanups, deletions);
        library.previewObject = preview.get();
        std::string log;
        library.history.entries[0] = new LoggedEdit(log, 1);
        library.history.count = 1;

        library.CEntityLibraryPage::Reset();
        EXPECT_EQ(library.name[0], u'\0');
        EXPECT_EQ(std::u16string(library.nameBox->GetText()), u"");
        EXPECT_FALSE(arcBall.dragging);
        EXPECT_EQ(arcBall.rotation.y, 0.0f);
        EXPECT_EQ(library.previewObject, nullptr);
        // Neither counter ever goes down, so a sum of zero means that there was no cleanup and no
        // deletion.
        EXPECT_EQ(cleanups + deletions, 0) << "the library's entity is only let go of";
        EXPECT_EQ(Windows().PropertyTabs->GetCurrentIndex(), 0);
        EXPECT_FALSE(Windows().TagsPage->IsVisible()) << "the tab current before is hidden";
        EXPECT_EQ(Windows().ElementPaneWindow->IsVisible(), current == kEntityLibraryPage);
        EXPECT_EQ(log, "1 ");
        EXPECT_EQ(library.history.count, 0);
    }
}

// Only the page being edited is emptied, and only when it is one of the 64.
TEST_F(PageResets, TheFrontEndEditorEmptiesTheEditedPageDeletesItsPreviewAndHidesItsWindows) {
    // Page 3 is edited with the editor current and with it not current. Then come the numbers just
    // outside the range on either side, -1 and kFrontEndPages, for which no page may be emptied.
    const struct {
        int32_t editedPage;
        int current;
    } cases[] = {{3, kFrontEndEditorPage}, {3, 2}, {-1, kFrontEndEditorPage}, {kFrontEndPages, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.editedPage) + " edited, page " + std::to_string(c.current) + " current");
        g_EditorPages.current = c.current;
        CFrontEnd& pages = FrontEnd({3, 4});
        // Counted before the preview is built, so that equal counts after the reset mean
        // everything added in between was deleted.
        const size_t liveSprites = g_pSpriteManager->GetLiveSpriteCount();
        const int32_t texts = g_pDXGUIManager->CountControls(ControlKind::StaticText);
        const int32_t images = g_pDXGUIManager->CountControls(ControlKind::Image);
        CDXWindow* window = Windows().NodePaneWindow;
        FrontEndEditor frontEndEditor;
        frontEndEditor.editedPage = c.editedPage;
        frontEndEditor.windows[0] = window;
        frontEndEditor.windows[1] = Windows().ElementPaneWindow;
        for (CDXWindow* shown : frontEndEditor.windows) shown->SetVisible(true, true);
        frontEndEditor.previewSprites[0] = g_pSpriteManager->CreateEmptySprite();
        // Slots 0 and 31 are filled with empty ones between them, and the text stands in slot 7,
        // so a reset that stopped at the first empty slot would leave some behind.
        frontEndEditor.previewSprites[31] = g_pSpriteManager->CreateEmptySprite();
        CDXStaticText* text =
            g_pDXGUIManager->AddStaticText(window, 5, 5, 80, 16, kPaneColour, u"Start", kPaneColour, 0, nullptr);
        CDXImage* image = g_pDXGUIManager->AddImage(window, 5, 30, 40, 40, kPaneColour, nullptr, false);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(image, nullptr);
        frontEndEditor.previewTexts[7] = text;
        frontEndEditor.previewImages[0] = image;

        frontEndEditor.FrontEndEditor::Reset();
        // With page 3 edited its count falls from 5 to 0; with -1 or kFrontEndPages it stays 5.
        // Page 4 has elements as well but is never the edited one, so it keeps them.
        EXPECT_EQ(pages.Page(3).elementCount, c.editedPage == 3 ? 0 : 5);
        EXPECT_EQ(pages.Page(4).elementCount, 5);
        EXPECT_EQ(g_pSpriteManager->GetLiveSpriteCount(), liveSprites);
        EXPECT_EQ(g_pDXGUIManager->CountControls(ControlKind::StaticText), texts);
        EXPECT_EQ(g_pDXGUIManager->CountControls(ControlKind::Image), images);
        // The deleted controls are compared by address alone and not read, as their memory is
        // gone.
        for (int32_t index = 0; index < window->GetControlCount(); ++index) {
            const CDXControl* kept = window->GetControl(index);
            EXPECT_TRUE(kept != text && kept != image) << "the window keeps no deleted control";
        }
        for (int slot = 0; slot < kFrontEndPreviewSlots; ++slot) {
            EXPECT_EQ(frontEndEditor.previewSprites[slot], nullptr);
            EXPECT_EQ(frontEndEditor.previewTexts[slot], nullptr);
            EXPECT_EQ(frontEndEditor.previewImages[slot], nullptr);
        }
        EXPECT_FALSE(window->IsVisible());
        // The second window was shown before the reset, so it stays up for the current editor and
        // is hidden otherwise, while the first is hidden in both cases.
        EXPECT_EQ(Windows().ElementPaneWindow->IsVisible(), c.current == kFrontEndEditorPage);
    }
}

TEST_F(PageResets, ThePageListShowsWhichFrontEndPagesHaveElementsOnceAProjectsFrontEndIsRead) {
    FrontEndEditor frontEndEditor;
    g_EditorPages.pages[kFrontEndEditorPage] = &frontEndEditor;
    // Without its grid there is nothing to show.
    editor.RefreshFrontEndPageList();

    auto* grid = new CDXGrid;
    grid->CreateGrid(20, 20, 300, 300, kGuiWhite, kGuiWhite, 0, false);
    ASSERT_TRUE(g_pDXGUIManager->AddGrid(grid));
    grid->SetGridSize(10, 2, 24.0f);
    // Column 1 of each row gets a text and column 0 is left for the picture, so the checks can
    // tell that a refresh sets the picture and leaves the text alone.
    for (int32_t page = 0; page < kFrontEndPages; ++page) {
        grid->AddGridItem(page, 1, u"<Empty>", true, page, 0, false, false);
    }
    frontEndEditor.pageList = grid;
    // The pass without a front end comes second, so pages 0, 7 and 63 have to change back from the
    // filled picture to the empty one.
    for (const bool withFrontEnd : {true, false}) {
        SCOPED_TRACE(withFrontEnd ? "a front end with pages 0, 7 and 63 filled" : "no front end");
        if (withFrontEnd) FrontEnd({0, 7, 63});
        else g_pFrontEnd = nullptr;
        editor.RefreshFrontEndPageList();
        for (int32_t page = 0; page < kFrontEndPages; ++page) {
            const GridCell* cell = grid->GetCell(page, 0);
            ASSERT_NE(cell, nullptr) << page;
            const bool filled = withFrontEnd && (page == 0 || page == 7 || page == 63);
            EXPECT_EQ(cell->kind, GridCellKind::Picture) << page;
            EXPECT_EQ(cell->pictureGroup, 0) << page;
            EXPECT_EQ(cell->pictureId, filled ? kPageWithElementsPicture : kEmptyPagePicture) << page;
            EXPECT_EQ(grid->GetCell(page, 1)->text, u"<Empty>") << page;
        }
    }
    g_pDXGUIManager->RemoveGrid(grid);
}

TEST_F(PageResets, TheSoundPageHidesItsWindowsAndEmptiesItsHistory) {
    CSoundEditorPage sound;
    // The gap in the middle has to be stepped over: the window after it must be hidden too.
    sound.windows = {Windows().NodePaneWindow, nullptr, Windows().BackgroundWindow};
    Windows().NodePaneWindow->SetVisible(true, true);
    Windows().BackgroundWindow->SetVisible(true, true);
    std::string log;
    sound.history.entries[0] = new LoggedEdit(log, 1);
    // The second edit stands at index 5 although the count is 2. A reset that walked only the
    // first two entries would miss it and leave the log at "1 ".
    sound.history.entries[5] = new LoggedEdit(log, 2);
    sound.history.count = 2;
    sound.CSoundEditorPage::Reset();
    EXPECT_FALSE(Windows().NodePaneWindow->IsVisible());
    EXPECT_FALSE(Windows().BackgroundWindow->IsVisible());
    EXPECT_EQ(log, "1 2 ");
    EXPECT_EQ(sound.history.count, 0);
}

TEST_F(PageResets, TheParticlePageClearsItsFieldsDeletesItsPreviewAndShowsItsWindowOnlyWhenCurrent) {
    for (const int current : {kParticleEditorPage, 2}) {
        SCOPED_TRACE(current);
        g_EditorPages.current = current;
        CParticleEditorPage particles;
        particles.propertyTabs = Windows().PropertyTabs;
        CDXWindow::SetTabIndex(Windows().PropertyTabs, kTagsTab);
        Windows().PropertyTabs->ShowCurrentPageOnly();
        particles.mainWindow = Windows().NodePaneWindow;
        particles.secondWindow = Windows().ElementPaneWindow;
        // The main window starts in the opposite state to the expected one, so the reset must
        // change it in both passes. The second window starts shown and has to end hidden whichever
        // page is current.
        Windows().NodePaneWindow->SetVisible(current != kParticleEditorPage, true);
        Windows().ElementPaneWindow->SetVisible(true, true);
        std::u16string(u"Sparks").copy(particles.names[0], kParticleNameUnits);
        std::u16string(u"Smoke").copy(particles.names[1], kParticleNameUnits);
        particles.textBoxes[0] = TextBox(u"Sparks");
        particles.textBoxes[1] = TextBox(u"Smoke");
        ArcBall arcBall{CVector3(0.5f, 1.0f, 0.0f), true};
        particles.arcBall = &arcBall;
        int cleanups = 0, deletions = 0;
        // Handed over for good: unlike the library page, this page cleans its preview up and
        // deletes it, so the test must not free it.
        particles.previewEntity = new PreviewEntity(cleanups, deletions);
        // Moved away from where the reset puts it, so that the position and target checked below
        // can only come from the reset.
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

// Apart from the camera check, the test passes by running to its end: each page is left as
// constructed, and its reset must step over whatever it has not been given.
TEST_F(PageResets, PagesWithoutTheirWindowsTextBoxesArcBallOrPreviewResetAllTheSame) {
    CSoundEditorPage sound;
    sound.CSoundEditorPage::Reset();
    CParticleEditorPage particles;
    particles.CParticleEditorPage::Reset();
    // The camera goes back to its place even though the page has neither a preview nor an
    // arc-ball.
    levelnodes::ExpectVector(*camera.GetPosition(), {0, 80, -200});
    CEntityLibraryPage library;
    library.CEntityLibraryPage::Reset();
    HUDEditor hud;
    hud.HUDEditor::Reset();
    FrontEndEditor frontEndEditor;
    frontEndEditor.FrontEndEditor::Reset();
    frontEndEditor.RefreshPageList();
}

}  // namespace
