// The asset chooser: a sound cue's preview from a click in its preview column, the grid's and
// the file box's outcome broadcast as "grid" and "selector", and its closing, which silences the
// level's sounds too.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_globals.h"
#include "editor/choosers/popup_grid.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/gui/button.h"
#include "engine/gui/file_box.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/listener_list.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_def.h"
#include "platform/os/text.h"
#include "tests/editor/pane_host.h"
#include "tests/support/sound_bank_writer.h"
#include "tests/support/wave_writer.h"

namespace {

using zovk::test::PaneHost;

// Drives the asset chooser with simulated clicks and explicit UpdateChoosers calls, then checks
// the popup's fields, the voices of a manually mixed audio output and the text lines a listener
// records from the broadcasts. The fixture plays the opener: it writes and loads a sound bank,
// builds a grid or a file box and hands it to the popup with a content kind. The popup and the
// audio manager are published as globals before a test opens anything, and are taken down from
// user to used.
constexpr int32_t kRowHeight = 24;
// The source number that tells the choosers' broadcasts from the controls' own, which reach the
// same listener list.
constexpr int32_t kChooserSource = 2;

// The choosers' broadcasts (the controls' own are left out), one line each: "int 5 grid||-1", "pair 4 grid|12|7".
class ChooserListener : public CDXListener {
public:
    void OnGuiPair(const void*, int32_t source, int32_t code, const std::u16string& text, int32_t first,
                   int32_t second) override {
        if (source != kChooserSource) return;
        lines.push_back("pair " + std::to_string(code) + " " + os::Utf16ToUtf8(text) + "|" + std::to_string(first) +
                        "|" + std::to_string(second));
    }
    void OnGuiInt(const void*, int32_t source, int32_t code, const std::u16string& first,
                  const std::u16string& second, int32_t value) override {
        if (source != kChooserSource) return;
        lines.push_back("int " + std::to_string(code) + " " + os::Utf16ToUtf8(first) + "|" + os::Utf16ToUtf8(second) +
                        "|" + std::to_string(value));
    }
    // Grows over the whole test and is not cleared between steps, so an expected list names the
    // broadcasts of all steps so far, in order.
    std::vector<std::string> lines;
};

class PopupGrid : public PaneHost {
protected:
    void SetUp() override {
        PaneHost::SetUp();
        // A fatal failure or a skip in the base SetUp only returns to here, so the rest, which
        // dereferences the GUI manager, has to be left out by hand.
        if (HasFatalFailure() || IsSkipped()) return;
        // The toolkit's listener of the controls' own events hears these too.
        g_pDXGUIManager->GetListenerList()->RemoveListener(&heard);
        g_pDXGUIManager->GetListenerList()->AddListener(&listener);
        g_pPopupGrid = &popup;
        // The sounds play on an output that mixes only when asked, so voices stay playing.
        audio = std::make_unique<CAudioManager>();
        g_pAudioManager = audio.get();
        ASSERT_TRUE(audio->Initialise(audio::Output::Manual));
        const std::vector<int16_t> tone = testsupport::SineTone(441.0, 44100, 44100, 1, 0.5);
        const std::vector<uint8_t> wave = testsupport::Pcm16Wave(1, 44100, tone);
        // Sounds() gives this file name to each record it makes, so one wave serves a bank of any
        // size.
        folder.Write("project/audio/a.wav", std::string(wave.begin(), wave.end()));
    }
    void TearDown() override {
        // The order matters: the popup lets go of its grid and preview, then the bank of its
        // instances, and only after that does the audio manager they play through go.
        popup.Close();
        bank.Clear();
        audio.reset();
        g_pAudioManager = nullptr;
        g_pPopupGrid = nullptr;
        g_pSoundBank = nullptr;
        // The list holds the address of a fixture member, so the listener must leave it before the
        // fixture is destroyed. The pointers are checked because SetUp may have stopped early.
        if (g_pDXGUIManager && g_pDXGUIManager->GetListenerList()) {
            g_pDXGUIManager->GetListenerList()->RemoveListener(&listener);
        }
        PaneHost::TearDown();
    }

    // The opener's part: a grid of the bank's cues, the name in column 0 and the preview in 1.
    void OpenCueGrid(const std::vector<testsupport::SoundRecord>& sounds) {
        // A cue's id is its sound's id plus 10, so row 1 shows sound 2 and carries the value 12,
        // which the accepting tests expect as the choice.
        std::vector<testsupport::CueRecord> cues;
        for (const testsupport::SoundRecord& sound : sounds) {
            // Ready at once: no time has passed on the test's clock.
            cues.push_back({sound.id + 10, sound.name, {{sound.id, 1.0f, -1.0f}}});
        }
        testsupport::SoundBankFile(sounds, cues).WriteToFile(folder.Path(), "game.zvs");
        ASSERT_TRUE(bank.Load(folder.Wide() + u"/game.zvs"));
        g_pSoundBank = &bank;
        grid = new CDXGrid;
        grid->CreateGrid(20, 20, 300, 300, kGuiWhite, kGuiWhite, 0, false);
        ASSERT_TRUE(g_pDXGUIManager->AddGrid(grid));
        grid->SetGridSize(10, 2, kRowHeight);
        // At most three sounds get a row, so a bank of 128 still fits the grid's ten rows.
        for (int32_t row = 0; row < 3 && row < static_cast<int32_t>(sounds.size()); ++row) {
            grid->AddGridItem(row, 0, sounds[static_cast<size_t>(row)].name, true, sounds[static_cast<size_t>(row)].id + 10,
                              0, false, false);
            // Both columns carry the same cue id, so only the column tells a preview click from a
            // choice.
            grid->AddGridItem(row, 1, u"Play", true, sounds[static_cast<size_t>(row)].id + 10, 0, false, false);
        }
        popup.grid = grid;
        popup.contentKind = CPopupGrid::kSoundCueContent;
        driver->Frame(2);
    }
    void ClickCell(int32_t row, int32_t column) {
        // The pause keeps this click apart from the one before, since a second click soon after
        // the first accepts the row. Tests that want a row accepted send that second click through
        // the driver directly.
        driver->Wait(1.0f);
        // Aims at the middle of the cell: for row 1 that is 24 + 12 = 36 pixels below the client
        // top.
        driver->ClickAt(grid->GetClientX() + grid->GetColumnX(column) + grid->GetColumnWidth(column) / 2,
                        grid->GetClientY() + row * kRowHeight + kRowHeight / 2);
        // The popup acts on the click during this call, so expectations can follow ClickCell
        // directly.
        editor.UpdateChoosers();
    }
    static std::vector<testsupport::SoundRecord> Sounds(int32_t count) {
        std::vector<testsupport::SoundRecord> sounds;
        for (int32_t id = 1; id <= count; ++id) sounds.push_back(testsupport::SoundOf(id, u"Sound " + os::Utf8ToUtf16(std::to_string(id)), u"a.wav"));
        return sounds;
    }
    // Dereferences the lookup at once, so the id must be in the loaded bank.
    SoundDef& Sound(int32_t id) { return *bank.FindSound(id); }
    // The opener's part: a file box of one entry of the opener's own.
    CDXFileBox* OpenFileBox(const std::u16string& name) {
        // The popup is not told of the box here; each test sets popup.fileBox and contentKind
        // itself.
        auto* box = new CDXFileBox;
        box->CreateFileBox(20, 20, 400, 300, kGuiWhite, kGuiWhite);
        EXPECT_TRUE(g_pDXGUIManager->AddFileBox(box));
        box->Populate(kFileBoxEntityTemplates, 3, 4, false);
        // The id 42 is what chosenValue and the broadcast carry once this entry, the one in cell
        // 0, is clicked.
        box->AddOwnerEntry(name.c_str(), 42, 1, nullptr);
        driver->Frame(2);
        return box;
    }

    // Every instance of the bank gone and none of the voices playing.
    ::testing::AssertionResult BankSilent(const std::vector<int32_t>& voices) const {
        // Instances and voices are checked separately, because a dropped instance alone would not
        // show that its voice has stopped. The result names the first offender.
        for (const auto& sound : bank.GetSounds()) {
            if (sound->instance) return ::testing::AssertionFailure() << "sound " << sound->id << " keeps its instance";
        }
        for (int32_t voice : voices) {
            if (audio->IsVoicePlaying(voice)) return ::testing::AssertionFailure() << "voice " << voice << " plays on";
        }
        return ::testing::AssertionSuccess();
    }

    // Held by pointer so that TearDown can end it at a chosen point, after the bank is cleared.
    std::unique_ptr<CAudioManager> audio;
    ChooserListener listener;
    CPopupGrid popup;
    CSoundBank bank;
    // The grid opened last; each OpenCueGrid call replaces it, so the loop over the closing ways
    // works on a new one each time.
    CDXGrid* grid = nullptr;
};

TEST_F(PopupGrid, OnlyAClickInThePreviewColumnPlaysTheCueAndASecondClickStopsTheFirstAtOnce) {
    OpenCueGrid(Sounds(2));
    ClickCell(0, 0);
    // Null here also shows that loading the bank and opening the grid make no instance; the
    // preview click below does.
    EXPECT_EQ(Sound(1).instance, nullptr);
    EXPECT_EQ(popup.previewVoice, 0);
    ClickCell(0, 1);
    ASSERT_NE(Sound(1).instance, nullptr);
    // Kept aside because the next preview overwrites previewVoice.
    const int32_t first = popup.previewVoice;
    EXPECT_TRUE(audio->IsVoicePlaying(first));
    ClickCell(1, 1);
    EXPECT_FALSE(audio->IsVoicePlaying(first));
    EXPECT_TRUE(audio->IsVoicePlaying(popup.previewVoice));
}

TEST_F(PopupGrid, EveryWayTheCueGridEndsSilencesTheLevelsSoundsAndThePreview) {
    const struct {
        const char* way;
        std::function<void()> end;
    } cases[] = {
        {"closed", [this] { popup.Close(); }},
        {"accepted",
         [this] {
             // The first click selects row 1 and the second, straight after it on the same row,
             // accepts it, giving cue 12.
             ClickCell(1, 0);
             driver->ClickAt(grid->GetClientX() + 40, grid->GetClientY() + kRowHeight + kRowHeight / 2);
             editor.UpdateChoosers();
             ASSERT_EQ(popup.chosenValue, 12);
         }},
        {"hidden",
         [this] {
             // Here the grid itself is hidden, not its owner, and the popup reacts in the update
             // that follows.
             grid->SetVisible(false, true);
             editor.UpdateChoosers();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        OpenCueGrid(Sounds(2));
        // The level's own sound, playing under the chooser.
        bank.CreateInstances();
        // The level plays sound 2 while the preview uses sound 1, so there are two separate voices
        // and each way of ending must stop both.
        const int32_t level = Sound(2).Play(1.0f);
        ASSERT_TRUE(audio->IsVoicePlaying(level));
        ClickCell(0, 1);
        const int32_t preview = popup.previewVoice;
        ASSERT_TRUE(audio->IsVoicePlaying(preview));
        c.end();
        // Checked before the Close below, so that the silence is the work of the way under test.
        EXPECT_TRUE(BankSilent({level, preview}));
        // An accepted grid stays open until its opener closes it, so the next pass needs this
        // call; after the "closed" case it is a second Close.
        popup.Close();
        bank.Clear();
    }
}

TEST_F(PopupGrid, TheCueGridAsDrawn) {
    OpenCueGrid(Sounds(3));
    // Moves the pointer outside the grid so that it cannot affect the picture.
    driver->MoveTo(600, 470);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({grid}), "popup-grid-cues", Check()));
}

TEST_F(PopupGrid, ABankOf128SoundsPlaysNoPreview) {
    OpenCueGrid(Sounds(128));
    // The same click starts a preview in a bank of two sounds, so the missing instance comes down
    // to the bank's size.
    ClickCell(0, 1);
    EXPECT_EQ(Sound(1).instance, nullptr);
}

TEST_F(PopupGrid, AnAcceptedCellIsBroadcastEveryFrameUntilTheOpenerClosesTheGrid) {
    OpenCueGrid(Sounds(2));
    ClickCell(1, 0);
    driver->ClickAt(grid->GetClientX() + 40, grid->GetClientY() + kRowHeight + kRowHeight / 2);
    editor.UpdateChoosers();
    editor.UpdateChoosers();
    // Two updates after the accepting click give two equal lines. The update inside ClickCell came
    // before the row was accepted and left none.
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"pair 4 grid|12|-1", "pair 4 grid|12|-1"}));
    EXPECT_EQ(popup.chosenValue, 12);
    // Unlike a chosen file box, the accepted grid is still held by the popup.
    EXPECT_EQ(popup.grid, grid);
}

TEST_F(PopupGrid, AHiddenOwnerClosesTheGridOrTheFileBoxWithinAFrame) {
    CDXButton* owner = g_pDXGUIManager->AddButton(Windows().NodePaneWindow, 0, 0, 40, 20, kGuiWhite, u"Pick", 0, -1,
                                                   -1, -1);
    ASSERT_NE(owner, nullptr);
    owner->SetVisible(true);
    OpenCueGrid(Sounds(1));
    popup.owner = owner;
    // With the owner visible an update closes and broadcasts nothing, so the closing further down
    // is due to the hiding.
    editor.UpdateChoosers();
    EXPECT_TRUE(listener.lines.empty());
    owner->SetVisible(false);
    editor.UpdateChoosers();
    EXPECT_EQ(popup.grid, nullptr);
    EXPECT_EQ(popup.contentKind, 0);

    // The owner is neither set again nor shown for this second part, so the next update finds it
    // still hidden.
    popup.fileBox = OpenFileBox(u"a.x");
    popup.contentKind = 3;
    editor.UpdateChoosers();
    EXPECT_EQ(popup.fileBox, nullptr);
    // A closing without a choice is sent as code 5 with an empty second text and -1 as the value,
    // under the name of what was open.
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"int 5 grid||-1", "int 5 selector||-1"}));
}

TEST_F(PopupGrid, AChosenFileIsBroadcastWithItsIdAndItsNameKeptTo259Units) {
    // 302 units long, so the cut to 259 leaves only the letter n and drops the extension.
    const std::u16string name = std::u16string(300, u'n') + u".x";
    CDXFileBox* box = OpenFileBox(name);
    popup.fileBox = box;
    popup.contentKind = 3;
    const GuiScreenPoint corner = box->CellCorner(0);
    driver->ClickAt(corner.x + 30, corner.y + 30);
    editor.UpdateChoosers();
    EXPECT_EQ(popup.fileBox, nullptr);
    EXPECT_EQ(popup.contentKind, 0);
    EXPECT_EQ(popup.chosenValue, 42);
    EXPECT_EQ(popup.chosenIndex, 0);
    EXPECT_EQ(std::u16string(popup.chosenName), name.substr(0, 259));
    // The second text stays empty: the broadcast carries the id, while the name is found in
    // chosenName.
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"int 4 selector||42"}));
}

}  // namespace
