// The effects pane: the rows of one entity event's effect for an entity drawn with a model or a
// sprite, and what its fill copies from the model information's effect record.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/panes/effects_pane.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "game/definitions/particle_def.h"
#include "game/definitions/particle_def_manager.h"
#include "game/game_globals.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/animation_controller_set.h"
#include "tests/editor/asset_panes_fixture.h"
#include "tests/support/particle_def_writer.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::AssetPanesFixture;

// Builds the effects page for one event of a node's model information and reads the rows back. A
// test selects a node, edits its event effects, picks one through CurrentEffectEvent and calls
// Build; Labels then gives the layout and Variables the controls that the pane keeps.
// SetEffectsPaneData refills existing rows for another event without building them again. Particle
// names come through the global manager, which points at the fixture's own, empty until a test
// loads a file into it.
class EffectsPane : public AssetPanesFixture {
protected:
    void SetUp() override {
        AssetPanesFixture::SetUp();
        // Set after the base's set-up, so that the pane finds the fixture's manager whatever the
        // base does with the globals.
        g_pParticleDefManager = &particles;
    }
    void TearDown() override {
        // The definitions go first, while what the base set up is still in place.
        particles.DeleteAll();
        AssetPanesFixture::TearDown();
    }

    CDXWindow* Page() { return Windows().EffectsPage; }
    std::vector<ControlFacts> Controls() { return testsupport::ControlsOf(Page()); }
    int32_t Y0() { return Page()->GetTopBorderHeight(); }
    // The last argument is the node kind, which the pane stores in container.EffectsNodeKind; the
    // last but one chooses between the rows of a model and those of a sprite.
    void Build(bool hasModel) { BuildEffectsPane(editor.Panes(), container, Page(), hasModel, 3); }
    EffectsPaneVariables& Variables() { return EffectsPaneRecord(); }

    // The labels at the label columns, with their rows from y0.
    std::vector<std::pair<std::u16string, int32_t>> Labels() {
        std::vector<std::pair<std::u16string, int32_t>> labels;
        const int32_t x0 = Page()->GetLeftBorderWidth();
        for (const ControlFacts& c : Controls()) {
            // Names and values are both static texts, so the column tells them apart: a text at
            // another x is a value and is left out.
            const bool labelColumn = c.x == x0 + 10 || c.x == x0 + 20 || c.x == x0 + 50;
            if (c.kind == ControlKind::StaticText && labelColumn) labels.emplace_back(c.caption, c.y - Y0());
        }
        return labels;
    }
    // Gives the first row with that caption, or -1 if there is none. "Duration" occurs several
    // times, so only its first row can be found this way.
    int32_t RowOf(std::u16string_view label) {
        for (const auto& [caption, y] : Labels()) {
            if (caption == label) return y;
        }
        return -1;
    }

    CParticleDefManager particles;
};

TEST_F(EffectsPane, AModelEntityAndASpriteEntityGetTheirOwnRows) {
    SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    Build(true);
    const std::vector<std::pair<std::u16string, int32_t>> model = {
        {u"Effect", 45},       {u"Particle", 75},     {u"Scale", 165},          {u"Rotation", 243},
        {u"Tag", 321},         {u"Bank", 376},        {u"Self-Righting", 454},  {u"Rotation Offset", 484},
        {u"Animation", 587},   {u"Sound", 617},       {u"Outer Glow", 647},     {u"Duration", 671},
        {u"Inner Glow", 701},  {u"Duration", 725},    {u"Camera Shake", 755},   {u"Camera Roll", 779},
        {u"Duration", 803},    {u"Severity", 827},    {u"Micro Pause", 857},    {u"Slow Motion", 881},
        {u"Duration", 905},    {u"Speed", 929},       {u"Camera Shot", 959},
    };
    EXPECT_EQ(Labels(), model);
    EXPECT_EQ(Variables().labelCount, 23);
    // The distance is that of the two glow groups, which only the model layout has: 30 + 24 + 30 +
    // 24 + 30 = 138.
    EXPECT_EQ(RowOf(u"Camera Shake") - RowOf(u"Sound"), 138);
    EXPECT_NE(Variables().scale[2], nullptr);

    // Builds the same page again for a sprite, so the null checks below also show that pointers
    // from the first build are not left behind.
    Build(false);
    // A sprite has two scale axes where a model has three, so Rotation follows Scale after 24 + 30
    // = 54 pixels and not after 48 + 30 = 78.
    const std::vector<std::pair<std::u16string, int32_t>> sprite = {
        {u"Effect", 45},      {u"Particle", 75},     {u"Scale", 165},     {u"Rotation", 219},
        {u"Tag", 249},        {u"Sound", 329},       {u"Sprite", 359},    {u"Camera Shake", 429},
        {u"Camera Roll", 453}, {u"Duration", 477},   {u"Severity", 501},  {u"Micro Pause", 531},
        {u"Slow Motion", 555}, {u"Duration", 579},   {u"Speed", 603},     {u"Camera Shot", 633},
    };
    EXPECT_EQ(Labels(), sprite);
    const EffectsPaneVariables& v = Variables();
    EXPECT_EQ(v.scale[2], nullptr);
    EXPECT_EQ(v.rotation[0], nullptr);
    ASSERT_NE(v.rotation[2], nullptr);
    // Only the third rotation component is offered for a sprite, and it stands on the label's own
    // row.
    EXPECT_EQ(v.rotation[2]->GetY() - Y0(), 219);
    EXPECT_EQ(v.bank[0], nullptr);
    EXPECT_EQ(v.outerGlow, nullptr);
    EXPECT_NE(v.spriteImage, nullptr);
}

TEST_F(EffectsPane, WithNoEventChosenEveryTextSaysNoneAndTheImagesAreEmpty) {
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::Player, false);
    info.EditEventEffect(0)->m_particleDefinition = 0;
    // An index of -1 means that no event is chosen, so nothing is copied from any effect record.
    container.CurrentEffectEvent = -1;
    Build(false);
    const EffectsPaneVariables& v = Variables();
    for (const CDXStaticText* text : {v.eventText, v.particleText, v.tagText, v.soundText, v.cameraShotText}) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text->GetText()), u"None");
    }
    EXPECT_EQ(v.eventText->GetWidth(), 100);
    EXPECT_EQ(v.particleImage->GetImage(), nullptr);
    EXPECT_EQ(v.spriteImage->GetImage(), nullptr);
    // With no event to copy from, the slider still shows 0.015 and not zero.
    EXPECT_FLOAT_EQ(v.cameraShakeSeverity->GetValue(), 0.015f);
}

TEST_F(EffectsPane, TheFillCopiesTheEventsEffectRecord) {
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    // The count is both the index of the free slot and, once raised, what makes the new tag count
    // as present. This tag gets index 0, which hit.m_tagPoint names below.
    CTagPoint& tag = info.m_tagPoints[info.m_tagPointCount++];
    // copy writes no terminator, so the length limit leaves room for one, and the name ends at the
    // zeros already in the array.
    std::u16string(u"Exhaust").copy(tag.m_name, CTagPoint::kNameCapacity - 1);
    testsupport::ParticleDefFile(6, {testsupport::ParticleDefOf(0, u"Sparks")}).WriteToFile(folder.Path(), "game.zvt");
    particles.Load(folder.Wide() + u"/game.zvt");
    // Stops here if the file did not load; otherwise the name check further down would fail for an
    // unrelated reason.
    ASSERT_NE(particles.FindParticleDef(0), nullptr);
    CEventEffect& hit = *info.EditEventEffect(5);
    hit.m_eventIndex = 5;
    // Definition 0 is a valid one, so the pane must not take zero to mean none.
    hit.m_particleDefinition = 0;
    hit.m_particleScale = {2.0f, 3.0f, 4.0f};
    hit.m_bank = {0.5f, 0.25f, 0.0f};
    hit.m_tagPoint = 0;
    hit.m_useOuterGlow = 1;
    hit.m_outerGlowDuration = 0.75f;
    hit.m_cameraShakeSeverity = 0.1f;
    hit.m_slowMotionSpeed = 0.3f;
    // The second event breaks each lookup on purpose: 99 is past the event names, the file holds
    // only definition 0, and tag 3 is past the single tag.
    CEventEffect& other = *info.EditEventEffect(6);
    other.m_eventIndex = 99;
    other.m_particleDefinition = 7;
    other.m_tagPoint = 3;
    container.CurrentEffectEvent = 5;
    // Keeps the bank angles in radians, so that 0.5 is expected as "0.50".
    ShowAnglesInDegrees = false;
    Build(true);
    const EffectsPaneVariables& v = Variables();
    const auto shown = [](const CDXControl* c) { return testsupport::FactsOf(*c).value; };
    EXPECT_EQ(std::u16string(v.eventText->GetText()), u"Damage");
    EXPECT_EQ(std::u16string(v.particleText->GetText()), u"Sparks");
    EXPECT_EQ(std::u16string(v.tagText->GetText()), u"Exhaust");
    EXPECT_EQ(shown(v.scale[1]), u"3.00");
    EXPECT_EQ(shown(v.bank[0]), u"0.50");
    EXPECT_EQ(shown(v.outerGlow), u"1");
    EXPECT_EQ(shown(v.outerGlowDuration), u"0.75");
    // Outside the slider's range, as stored.
    EXPECT_FLOAT_EQ(v.cameraShakeSeverity->GetValue(), 0.1f);
    EXPECT_FLOAT_EQ(v.slowMotionSpeed->GetValue(), 0.3f);
    EXPECT_EQ(std::u16string(v.animationText->GetText()), u"None");

    // Another event in the same rows: an event past the names, a definition and a tag that do
    // not exist show "None", not what the first event showed.
    container.CurrentEffectEvent = 6;
    // Only the values are filled in again; the controls stay the same, so the pointers in v remain
    // usable.
    SetEffectsPaneData(editor.Panes(), container);
    EXPECT_EQ(std::u16string(v.eventText->GetText()), u"None");
    EXPECT_EQ(std::u16string(v.particleText->GetText()), u"None");
    EXPECT_EQ(v.particleImage->GetImage(), nullptr);
    EXPECT_EQ(std::u16string(v.tagText->GetText()), u"None");
}

TEST_F(EffectsPane, TheAnimationIsNamedByTheModelsControllerWhenItHasThatSet) {
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    gfx::AnimationController* controller = nullptr;
    ASSERT_EQ(gfx::CreateAnimationController(1, 2, 1, 4, &controller), os::S_OK);
    for (const char* name : {"Idle", "Bank Left"}) {
        gfx::AnimationSet* set = nullptr;
        ASSERT_EQ(gfx::CreateAnimationSet(name, 4800.0, {}, &set), os::S_OK);
        controller->RegisterAnimationSet(set);
        // Drops the reference that creation gave. The controller has to hold its own, because the
        // set's name is read later.
        set->Release();
    }
    model.m_animationController = controller;
    // Set indices count from 0 in the order of registration, so 1 is "Bank Left", and the 2 given
    // to event 3 is one past the end.
    info.EditEventEffect(2)->m_animation = 1;
    info.EditEventEffect(3)->m_animation = 2;
    container.CurrentEffectEvent = 2;
    Build(true);
    EXPECT_EQ(std::u16string(Variables().animationText->GetText()), u"Bank Left");
    // A set past the controller's names none.
    container.CurrentEffectEvent = 3;
    SetEffectsPaneData(editor.Panes(), container);
    EXPECT_EQ(std::u16string(Variables().animationText->GetText()), u"None");
}

TEST_F(EffectsPane, NoWindowBuildsNothingAndNoModelInformationLeavesTheStartValues) {
    SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    // The selection built the node's effects page; start again from nothing.
    editor.ClearPaneVariables();
    // Zeroed so that the checks can tell whether a build stored a node kind.
    container.EffectsNodeKind = 0;
    container.CurrentEffectEvent = 0;
    // With no window the pane returns early: it makes no controls, and the kind 4 passed here is
    // not stored either.
    BuildEffectsPane(editor.Panes(), container, nullptr, true, 4);
    EXPECT_EQ(Variables().eventText, nullptr);
    EXPECT_EQ(container.EffectsNodeKind, 0);

    // With a window but no model information the rows are still built and the kind 3 is stored;
    // only the filling is left out, so the texts stay "None" and the numbers zero.
    container.EditedModelInfo = nullptr;
    Build(true);
    EXPECT_EQ(container.EffectsNodeKind, 3);
    EXPECT_EQ(std::u16string(Variables().eventText->GetText()), u"None");
    EXPECT_EQ(testsupport::FactsOf(*Variables().scale[0]).value, u"0.00");
}

TEST_F(EffectsPane, AsDrawn) {
    ShowAnglesInDegrees = true;
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    info.EditEventEffect(0)->m_useCameraShake = 1;
    container.CurrentEffectEvent = 0;
    Build(true);
    // The page is one of several tabs, so it is selected and unhidden before it is drawn.
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kEffectsTab);
    CDXWindow::HideCurrentTab(Windows().PropertyTabs, false);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Page()}), "effects-pane", Check()));
}

}  // namespace
