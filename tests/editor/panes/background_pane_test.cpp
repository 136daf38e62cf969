// The background pane of the current level: its six sections, the rows of each with the
// level's values, the layer blocks up to the layer counts, the movement lists by item data,
// and that building it leaves the level-map file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "basics/text_matching.h"
#include "editor/panes/background_pane.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_window.h"
#include "platform/os/text_cut.h"
#include "tests/editor/map_host.h"
#include "tests/support/sprite_sheet_writer.h"

namespace {

using testsupport::ControlsOf;
using zovk::test::MapHost;
using zovk::test::Node;

// The titles serve twice: their hash is the key of a section's open state, and SectionRows looks
// for them to find where a section ends. They stand in the pane's order from top to bottom.
constexpr const char16_t* kSections[] = {u"CubeMap Background", u"Model Background", u"Sprite Background",
                                         u"Background Colour",  u"Background Video", u"Generated Background"};

// Tests change the live level settings, choose the open section, build the pane and compare its
// described text. The open states have to be set before Build, because the rows are laid out from
// them.
class BackgroundPane : public MapHost {
protected:
    void SetUp() override {
        MapHost::SetUp();
        // A fatal failure or skip in the base SetUp does not stop this one, and loading needs what
        // the base has set up.
        if (HasFatalFailure() || IsSkipped()) return;
        // Three sprite layers of sprites 0, 1 and 2 and one generated layer; the video "None".
        Load({Node(1, LevelNodeKind::Scenery)});
    }

    // A reference into the loaded level: a change shows at the next Build without touching the map
    // file.
    LevelSettings& Settings() { return container.GetCurrentLevel()->m_settings; }

    // Only the section of that title open (one at a time is), or none with null.
    void Open(const char16_t* title) {
        auto& states = Windows().BackgroundWindow->Scopes().accordion.openStates;
        // Each section is written as closed first, so whatever an earlier call or build left open
        // does not survive.
        for (const char16_t* section : kSections) states[static_cast<int32_t>(HashString(section))] = false;
        if (title) states[static_cast<int32_t>(HashString(title))] = true;
    }
    void OpenScaleAndRotation() {
        // These groups keep their states in a map apart from the sections', so Open neither opens
        // nor closes them.
        auto& states = Windows().BackgroundWindow->Scopes().advanced.openStates;
        states[1] = true;
        states[2] = true;
    }

    std::string Build() {
        // Tests call this repeatedly on one window and expect exact text, which holds only because
        // a build replaces the rows of the one before.
        editor.BuildBackgroundSettings(container);
        return Described(ControlsOf(Windows().BackgroundWindow));
    }

    // The rows between a section's header and the next header.
    static std::string SectionRows(const std::string& pane, const char* title) {
        const std::string header = std::string("{") + title + "}";
        const size_t start = pane.find(header);
        // A missing header gives a text that names it, so it can't be mistaken for a closed
        // section, which gives an empty one.
        if (start == std::string::npos) return "no " + header;
        const size_t from = start + header.size();
        size_t end = pane.size();
        // The end is the nearest section header after this one, or the end of the text for the
        // last section. The "{Scale & Rotation}" headers are not among the titles and so stay part
        // of the rows.
        for (const char16_t* section : kSections) {
            const size_t next = pane.find("|{" + Narrow(section) + "}", from);
            if (next != std::string::npos) end = std::min(end, next);
        }
        // The position from is at the bar after the header, and the one extra skips it. In
        // "{A}|x|y|{B}" from is 3 and end 7, which gives "x|y"; in "{A}|{B}" both are 3 and the
        // section is empty.
        return from + 1 >= end ? "" : pane.substr(from + 1, end - from - 1);
    }
};

TEST_F(BackgroundPane, TheSpriteSectionShowsABlockALayerBetweenSeparatorsAndTheAddButton) {
    ShowAnglesInDegrees = false;
    // The numbers are item data, not list positions: 7 shows "Scroll With Camera", 5 "Rotate CW"
    // and 8 "Scroll Player Direction". The settings below are each changed on one layer alone, so
    // a block that reads its neighbour's value is noticed.
    Settings().spriteLayerMovement = {7, 5, 8};
    Settings().spriteLayerWrap[1] = 1;
    Settings().spriteLayerSpeed[2] = 3.25f;
    // A sprite layer has a single rotation field, and it shows the third component: 0.5 is
    // expected, not 9 or 8.
    Settings().spriteLayerRotation[1] = CVector3(9.0f, 8.0f, 0.5f);
    const auto block = [](const char* rotation, const char* movement, const char* speed, int wrap) {
        return std::string("Sprite|#|<>|{Scale & Rotation}|Scale|X|=1.50|Y|=1.50|Rotation|=") + rotation +
               "|Movement|=" + movement + "|Speed|=" + speed + "|Wrap|[Wrap around play area=" +
               std::to_string(wrap) + "]|Depth|Closest|=0.25";
    };
    EXPECT_EQ(SectionRows(Build(), "Sprite Background"),
              block("1.50", "Scroll With Camera", "6.50", 0) + "|---|" + block("0.50", "Rotate CW", "2.00", 1) +
                  "|---|" + block("1.50", "Scroll Player Direction", "3.25", 0) + "|<Add New Layer>");
}

TEST_F(BackgroundPane, LayerCountsAreBoundByTheLayerTables) {
    // The tables hold eight layers. A stored 12 is cut to 8 and -3 raised to 0, so a bad count in
    // a map can't lead the builder outside them.
    for (const auto& [stored, shown] : {std::pair{12, 8}, std::pair{-3, 0}, std::pair{0, 0}, std::pair{8, 8}}) {
        SCOPED_TRACE(stored);
        Settings().spriteLayerCount = stored;
        const std::string rows = SectionRows(Build(), "Sprite Background");
        size_t blocks = 0;
        // "Sprite|" occurs once in a layer's block, as the caption of its picture row, so counting
        // it counts the blocks.
        for (size_t at = rows.find("Sprite|"); at != std::string::npos; at = rows.find("Sprite|", at + 1)) ++blocks;
        EXPECT_EQ(blocks, static_cast<size_t>(shown));
        // The button stands at both limits: alone with no layers, and still there with all eight.
        EXPECT_TRUE(rows.ends_with("<Add New Layer>")) << rows;
    }
}

TEST_F(BackgroundPane, WithEverySectionClosedOnlyTheSixHeadersStand) {
    Open(nullptr);
    EXPECT_EQ(Build(), "{CubeMap Background}|{Model Background}|{Sprite Background}|{Background Colour}|"
                       "{Background Video}|{Generated Background}");
}

TEST_F(BackgroundPane, EachOpenSectionShowsTheLevelsValues) {
    ShowAnglesInDegrees = false;
    os::CopyCutUtf16(Settings().cubeMapName, kLevelFileNameUnits, u"sky.dds");
    Settings().modelBackgroundTemplate = 4;
    // Scale and rotation get components that all differ, so swapped axes would show. The first
    // rotation component is expected under Yaw, the second under Pitch and the third under Roll.
    Settings().modelBackgroundScale[0] = CVector3(2.0f, 3.0f, 4.0f);
    Settings().modelBackgroundRotation[0] = CVector3(0.5f, -0.25f, 1.0f);
    // Generated layers offer no rotation.
    Settings().generatedLayerMovement[0] = 5;
    struct Case {
        const char16_t* section;
        const char* videoName;
        const char* rows;
    };
    // A video called "NONE" and an empty name both read "None", and the row keeps its button and
    // picture. In the generated section the first layer's stored 5 is not on the list and shows
    // "None", while the second keeps the "Scroll -X" it was loaded with.
    const Case cases[] = {
        {u"CubeMap Background", "None", "Cube Map|sky.dds|<>|#"},
        {u"Model Background", "None",
         "Entity|None|#|{Scale & Rotation}|Scale|X|=2.00|Y|=3.00|Z|=4.00|Rotation|Yaw|=0.50|Pitch|=-0.25|Roll|=1.00"},
        {u"Background Colour", "None", "Colour|#|#|Red|=0.1|Green|=0.2|Blue|=0.3"},
        {u"Background Video", "NONE", "Video|None|<>|#"},
        {u"Background Video", "", "Video|None|<>|#"},
        {u"Background Video", "intro.ogv", "Video|intro.ogv|<>|#"},
        {u"Generated Background", "None",
         "Sprite|#|<>|{Scale & Rotation}|Scale|X|=1.50|Y|=1.50|Rotation|=1.50|Movement|=None|Density|=9|Speed|=2.00|"
         "Depth|Closest|=0.75|---|Sprite|#|<>|{Scale & Rotation}|Scale|X|=1.50|Y|=1.50|Rotation|=1.50|Movement|="
         "Scroll -X|Density|=9|Speed|=2.00|Depth|Closest|=0.75|<Add New Layer>"},
    };
    OpenScaleAndRotation();
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.section) + " " + c.videoName);
        const std::string video = c.videoName;
        // Written for every case, also where the section shows no video, so that no case depends
        // on the one before. Widening char by char is enough because the names are plain ASCII.
        os::CopyCutUtf16(Settings().videoName, kLevelFileNameUnits, std::u16string(video.begin(), video.end()));
        Open(c.section);
        EXPECT_EQ(SectionRows(Build(), Narrow(c.section).c_str()), c.rows);
    }
}

TEST_F(BackgroundPane, BuildingItLeavesTheMapFileAsItWasAndWithoutItsWindowNothingIsBuilt) {
    const std::filesystem::path map = folder.Path() / "game.zvm";
    const auto bytes = [&] {
        std::ifstream file(map, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(file), {});
    };
    const std::vector<char> before = bytes();
    // Rows are built only for an open section, so each is opened in turn; otherwise the comparison
    // below would cover just one of them.
    for (const char16_t* section : kSections) {
        Open(section);
        Build();
    }
    EXPECT_EQ(bytes(), before);
    // The last section opened is the generated one, so its button is in the record now. That makes
    // the null pointer at the end a result of the build without a window.
    EXPECT_NE(BackgroundPaneRecord().addGeneratedLayerButton, nullptr);
    // The player has no window: the variables are only forgotten.
    CDXWindow* window = Windows().BackgroundWindow;
    Windows().BackgroundWindow = nullptr;
    editor.BuildBackgroundSettings(container);
    // Put back before the last check, so the rest of the fixture finds its window again.
    Windows().BackgroundWindow = window;
    EXPECT_EQ(BackgroundPaneRecord().addGeneratedLayerButton, nullptr);
}

TEST_F(BackgroundPane, ALayerSpriteIsShrunkOnEachAxisOnItsOwnToFitItsImage) {
    WriteSolidTexture("wide.png", 160, 60, {200, 40, 40, 255});
    WriteSolidTexture("small.png", 40, 30, {40, 200, 40, 255});
    testsupport::SpriteSheet sheet;
    sheet.textures = {{u"wide.png"}, {u"small.png"}};
    testsupport::SheetFrameRecord wide;
    wide.width = 160;
    wide.height = 60;
    testsupport::SheetFrameRecord small;
    small.recordNumber = 1;
    small.spriteId = 1;
    small.textureIndex = 1;
    small.width = 40;
    small.height = 30;
    sheet.records = {wide, small};
    WriteSheet("project", "layers.pas", sheet);
    ASSERT_TRUE(manager->LoadSprites(u"layers.pas", 1, false));
    // Layers 0 and 1 use the two sprites of the sheet; 7 is an id the sheet does not have.
    Settings().spriteLayerSprite = {0, 1, 7};
    Build();
    const auto& layers = BackgroundPaneRecord().spriteLayers;
    // The wide picture is halved from 160 to 80 across while its height of 60 already fits and
    // keeps 1, so the proportions are not preserved. The 40 by 30 picture stays at 1 on both axes:
    // pictures are shrunk but not enlarged.
    const std::pair<float, float> scales[] = {{0.5f, 1.0f}, {1.0f, 1.0f}};
    for (size_t i = 0; i < std::size(scales); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(layers[i].image, nullptr);
        const CSpriteFrame* picture = layers[i].image->GetImage();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->GetScaleX(), scales[i].first);
        EXPECT_FLOAT_EQ(picture->GetScaleY(), scales[i].second);
    }
    // A sprite the library does not hold: an empty image, the delete button all the same.
    ASSERT_NE(layers[2].image, nullptr);
    EXPECT_EQ(layers[2].image->GetImage(), nullptr);
    EXPECT_NE(layers[2].deleteButton, nullptr);
}

TEST_F(BackgroundPane, ThePaneAsDrawn) {
    Open(u"Background Colour");
    editor.BuildBackgroundSettings(container);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().BackgroundWindow}), "background-pane", Check()));
}

}  // namespace
