// The light, particle, sound and position panes: which rows each kind of light, particle
// definition and cue gives, and the values they show.
#include <gtest/gtest.h>

#include "editor/panes/particle_pane.h"
#include "game/definitions/particle_def_manager.h"
#include "game/definitions/sound_bank.h"
#include "tests/editor/element_host.h"
#include "tests/editor/sound_bank_fixture.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/particle_def_writer.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::Element;
using zovk::test::ElementHost;
using zovk::test::Find;
using zovk::test::kMapVersion;
using zovk::test::RowAfter;
using zovk::test::RowOf;

// Turns level elements into map records, loads and selects them, and checks the rows that the
// element pane then shows. Rows are found by label, through RowAfter for the controls beside one
// and RowOf for its height, and most heights are compared with another row because the layout
// shifts as rows come and go. LightElement writes the record of one light: lights loaded together
// get a slot each, and an attachment is given only when the light hangs on a node. The particle
// and sound tests lend a local manager or bank to a global and take it back at the end.
testsupport::ElementRecordFields LightElement(int32_t uid, int32_t kind, int32_t slot,
                                              const testsupport::GameLightFields& attachment = {}) {
    testsupport::LightRecordFields light;
    light.name = u"Lamp";
    light.kind = kind;
    light.levelId = 1;
    light.slot = slot;
    light.colour = {1, 0.5f, 0.25f, 1};
    return Element(uid, MapElementKind::Light, testsupport::GameLightRecord(kMapVersion, light, attachment).Data());
}

// Adds nothing to the host; it only gives these tests a suite name of their own.
class ElementPanes : public ElementHost {};

TEST_F(ElementPanes, TheSampleSunIsADirectionalLightWithRotationAndNoRange) {
    LoadSampleMap();
    container.SelectEntityForUID(FirstOfKind(MapElementKind::Light));
    const std::vector<ControlFacts> pane = Pane();
    ASSERT_FALSE(pane.empty());
    EXPECT_EQ(RowAfter(pane, u"Name")[0].value, u"Sun");
    EXPECT_EQ(RowAfter(pane, u"Name")[0].x, X0() + 120);
    EXPECT_EQ(RowAfter(pane, u"Type")[0].value, u"Directional Light");
    EXPECT_EQ(RowOf(pane, u"Position"), Y0() + 85);
    // Entry 0 of the row is the axis caption, so the X value is entry 1.
    EXPECT_EQ(RowAfter(pane, u"Position")[1].value, u"0.00");
    EXPECT_NE(Find(pane, u"Roll"), nullptr);
    EXPECT_EQ(Find(pane, u"Range"), nullptr);
    // The swatch in the light's colour and the three sliders at full.
    const std::vector<ControlFacts> colour = RowAfter(pane, u"Colour");
    ASSERT_EQ(colour.size(), 2u);
    // The colour row holds two controls nearly on top of each other, at 163 and 162; the second is
    // the swatch of 100 pixels.
    EXPECT_EQ(colour[0].x, X0() + 163);
    EXPECT_EQ(colour[1].x, X0() + 162);
    EXPECT_EQ(colour[1].w, 100);
    EXPECT_EQ(RowAfter(pane, u"Blue")[0].value, u"1");
    // With no range row, the parent follows the last colour slider directly.
    EXPECT_EQ(RowOf(pane, u"Parent Entity"), RowOf(pane, u"Blue") + 30);
    EXPECT_EQ(RowAfter(pane, u"Enabled")[0].value, u"1");
}

TEST_F(ElementPanes, TheLightTypeDecidesItsRotationRangeAndSpotRows) {
    struct Case {
        int32_t kind;
        const char16_t* type;
        bool rotation;
        bool range;
        bool spot;
        const char16_t* aboveParent;
    };
    // Kind 3 is the odd one: it shares its name and rotation with kind 0 but also has a range. The
    // last column names the row just above "Parent Entity", which shows that absent rows leave no
    // gap.
    const Case cases[] = {
        {0, u"Directional Light", true, false, false, u"Blue"},
        {1, u"Point Light", false, true, false, u"Range"},
        {2, u"Spot Light", true, true, true, u"Cast Shadows"},
        {3, u"Directional Light", true, true, false, u"Range"},
    };
    std::vector<testsupport::ElementRecordFields> elements;
    // The index serves as the slot and, with 10 added, as the UID, so case i is found again as 10
    // + i.
    for (int32_t i = 0; i < 4; ++i) elements.push_back(LightElement(10 + i, cases[i].kind, i));
    LoadElements(elements);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        container.SelectEntityForUID(10 + i);
        const std::vector<ControlFacts> pane = Pane();
        EXPECT_EQ(RowAfter(pane, u"Type")[0].value, cases[i].type);
        EXPECT_EQ(Find(pane, u"Yaw") != nullptr, cases[i].rotation);
        EXPECT_EQ(Find(pane, u"Range") != nullptr, cases[i].range);
        EXPECT_EQ(Find(pane, u"Inner Angle") != nullptr, cases[i].spot);
        EXPECT_EQ(Find(pane, u"Outer Angle") != nullptr, cases[i].spot);
        EXPECT_EQ(RowOf(pane, u"Parent Entity"), RowOf(pane, cases[i].aboveParent) + 30);
        if (!cases[i].rotation) {
            // With no rotation block the colour comes straight after the position: two steps of 24
            // for Y and Z, then 30 to the next group.
            EXPECT_EQ(RowOf(pane, u"Colour"), RowOf(pane, u"Position") + 48 + 30);
        }
    }
}

TEST_F(ElementPanes, ALightAttachedToANodeNamesItAndALightlessElementIsInvalid) {
    // The attachment's leading 5 is the UID of the only node loaded, so the parent's caption must
    // be that node's name.
    LoadElements({LightElement(10, 1, 0, {5, 3, 0})}, {zovk::test::Node(5, LevelNodeKind::Object)});
    container.SelectEntityForUID(10);
    EXPECT_EQ(RowAfter(Pane(), u"Parent Entity")[0].caption, NodeAt(0).name);
    EXPECT_EQ(RowAfter(Pane(), u"Tag")[0].caption, u"None");
    // Without a light manager the element gets no light.
    g_pLightManager = nullptr;
    g_pLevelLightLink = nullptr;
    LoadElements({LightElement(11, 1, 1)});
    container.SelectEntityForUID(11);
    const std::vector<ControlFacts> pane = Pane();
    ASSERT_EQ(pane.size(), 1u);
    EXPECT_EQ(pane[0].caption, u"Invalid Light");
    EXPECT_EQ(pane[0].y, Y0() + 15);
}

TEST_F(ElementPanes, TheParticleDefinitionsFirstLayerDecidesTheScaleRows) {
    auto layer = [](int32_t shape) {
        testsupport::ParticleLayerRecord record;
        record.emitterShape = shape;
        return record;
    };
    testsupport::ParticleDefRecord empty = testsupport::ParticleDefOf(4, u"Empty", {});
    // The layer count is set to 0 outright, so the pane meets a definition that exists but has no
    // first layer to read a shape from.
    empty.layerCount = 0;
    testsupport::ParticleDefFile(6, {testsupport::ParticleDefOf(1, u"Ring", {layer(1)}),
                                     testsupport::ParticleDefOf(2, u"Cloud", {layer(2), layer(1)}),
                                     testsupport::ParticleDefOf(3, u"Trail", {layer(5)}), empty})
        .WriteToFile(folder.Path(), "effects.zvt");
    CParticleDefManager particles;
    particles.Load(folder.Wide(u"effects.zvt"));
    g_pParticleDefManager = &particles;
    struct Case {
        int32_t definition;
        const char16_t* name;
        bool radius;
        bool scale;
        bool preview;
    };
    // Shape 1 gives a radius, shape 2 a scale, shape 5 neither. The definitions -1 and 9 do not
    // exist and show "None" without a preview, whereas the empty definition keeps both its name
    // and its preview.
    const Case cases[] = {
        {-1, u"None", false, false, false}, {1, u"Ring", true, false, true},   {2, u"Cloud", false, true, true},
        {3, u"Trail", false, false, true},  {4, u"Empty", false, false, true}, {9, u"None", false, false, false},
    };
    std::vector<testsupport::ElementRecordFields> elements;
    for (int32_t i = 0; i < 6; ++i) {
        elements.push_back(Element(10 + i, MapElementKind::Particle,
                                   testsupport::ParticleSystemRecord(kMapVersion, u"Sparks", cases[i].definition).Data()));
    }
    LoadElements(elements);
    for (int32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        container.SelectEntityForUID(10 + i);
        const std::vector<ControlFacts> pane = Pane();
        const ControlFacts* radius = Find(pane, u"Radius Scale");
        EXPECT_EQ(radius != nullptr, cases[i].radius);
        EXPECT_EQ(Find(pane, u"Scale") != nullptr, cases[i].scale);
        const std::vector<ControlFacts> particle = RowAfter(pane, u"Particle");
        ASSERT_FALSE(particle.empty());
        EXPECT_EQ(particle[0].caption, cases[i].name);
        // The particle row follows whichever block is last: 24 below the single radius row, or 48
        // + 30 below a block of three axes.
        const int32_t above = cases[i].radius ? RowOf(pane, u"Radius Scale") + 24
                              : cases[i].scale ? RowOf(pane, u"Scale") + 48 + 30
                                               : RowOf(pane, u"Rotation") + 48 + 30;
        EXPECT_EQ(particle[0].y, above);
        if (radius) {
            EXPECT_EQ(RowAfter(pane, u"Radius Scale")[0].x, X0() + 190);
        }
        const bool preview = ParticlePaneRecord().preview != nullptr;
        EXPECT_EQ(preview, cases[i].preview);
        // A preview picture takes 100 pixels where its absence takes 30, and 20 more follow in
        // both cases.
        EXPECT_EQ(RowOf(pane, u"Attach To Camera"), particle[0].y + (cases[i].preview ? 100 : 30) + 20);
    }
    // The manager is a local, so the global must not keep pointing at it after the test.
    g_pParticleDefManager = nullptr;
}

TEST_F(ElementPanes, TheSoundShowsItsCueByNameAndTheMarkerItsOwnPoint) {
    CSoundBank bank;
    zovk::test::WriteOneCueBank(folder.Path(), "bank.zvs", 7, u"Alarm");
    ASSERT_TRUE(bank.Load(folder.Wide(u"bank.zvs")));
    g_pSoundBank = &bank;
    // The bank holds only cue 7. The first sound names it, the second has -1 for no cue, and the
    // third asks for 8, which the bank does not have; both of the latter show "None".
    LoadElements({Element(10, MapElementKind::Sound, testsupport::SoundRecord(u"Siren", {1, 2, 3}, 7).Data()),
                  Element(11, MapElementKind::Sound, testsupport::SoundRecord(u"Hush", {0, 0, 0}, -1).Data()),
                  Element(12, MapElementKind::Sound, testsupport::SoundRecord(u"Lost", {0, 0, 0}, 8).Data()),
                  Element(13, MapElementKind::Position, testsupport::PositionRecord(13, u"Spawn", {4, 5, 6}).Data())});
    const char16_t* cues[] = {u"Alarm", u"None", u"None"};
    for (int32_t i = 0; i < 3; ++i) {
        container.SelectEntityForUID(10 + i);
        const std::vector<ControlFacts> pane = Pane();
        EXPECT_EQ(RowAfter(pane, u"Cue Name")[0].caption, cues[i]) << i;
        EXPECT_EQ(RowAfter(pane, u"Cue Name")[0].w, 300) << i;
        EXPECT_EQ(RowOf(pane, u"Enabled"), RowOf(pane, u"Cue Name") + 30);
    }
    // Element 12 is still selected from the loop, and its position is the origin.
    EXPECT_EQ(RowAfter(Pane(), u"Position")[1].value, u"0.00");
    container.SelectEntityForUID(13);
    const std::vector<ControlFacts> pane = Pane();
    // The count is fixed first, so that a marker gaining or losing a control is noticed before its
    // values are read.
    ASSERT_EQ(pane.size(), 9u);
    EXPECT_EQ(pane[1].value, u"Spawn");
    EXPECT_EQ(RowAfter(pane, u"Position")[1].value, u"4.00");
    EXPECT_EQ(RowAfter(pane, u"Position")[1].x, X0() + 160);
    g_pSoundBank = nullptr;
}

}  // namespace
