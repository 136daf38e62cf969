// The entity editor's asset panes built for a node of the sample game's level map, with the
// sample's shared model effect, particle definitions and sound bank loaded as the game loads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/panes/effects_pane.h"
#include "editor/panes/material_pane.h"
#include "editor/panes/tag_pane.h"
#include "engine/gui/list_box.h"
#include "engine/gui/static_text.h"
#include "flow/game_camera.h"
#include "game/definitions/particle_def.h"
#include "game/definitions/particle_def_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/game_globals.h"
#include "platform/os/text.h"
#include "tests/editor/asset_panes_fixture.h"

namespace {

using zovk::test::AssetPanesFixture;

const std::filesystem::path kSample = ZOVK_SAMPLE_DIR;

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::u16string Wide(const std::filesystem::path& path) { return os::Utf8ToUtf16(path.string()); }

class SampleAssetPanes : public AssetPanesFixture {
protected:
    void SetUp() override {
        AssetPanesFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The table's first entry is never offered in the lists; the model's effect comes after it.
        AddSharedEffect(1, u"scene.fx", Contents(kSample / "fx" / "scene.fx"));
        AddSharedEffect(2, u"model.fx", Contents(kSample / "fx" / "model.fx"));
        g_pParticleDefManager = &particles;
        particles.Load(Wide(kSample / "skyreach.zvt"));
        g_pSoundBank = &sounds;
        ASSERT_TRUE(sounds.Load(Wide(kSample / "skyreach.zvs")));
        definitions.Load(Wide(kSample / "skyreach.zvd"));
        // The game's camera reads the shots of the map's camera-shot elements.
        g_pGameCamera = &gameCamera;
        container.LoadMap(Wide(kSample / "skyreach.zvm"));
        ASSERT_NE(container.GetLevelMap(0), nullptr) << SystemLog();
    }
    void TearDown() override {
        particles.DeleteAll();
        AssetPanesFixture::TearDown();
    }

    // The first level's derelict with the model information its record names, which the mesh
    // cache would give it together with its model.
    LevelNode* DerelictNode() {
        CModelInfo* drawn = nullptr;
        for (size_t i = 0; i < modelInfo.GetCount(); ++i) {
            if (modelInfo.GetRecord(i)->m_mainEffectIndex == 2) drawn = modelInfo.GetRecord(i);
        }
        for (LevelNode& node : container.GetLevelMap(0)->m_nodes) {
            if (std::u16string_view(node.name) != u"Derelict" || !drawn) continue;
            node.modelInfo = drawn;
            return &node;
        }
        return nullptr;
    }

    CParticleDefManager particles;
    CSoundBank sounds;
    GameCamera gameCamera;
};

TEST_F(SampleAssetPanes, TheDerelictShowsItsEffectItsDestroyedEffectAndNoTags) {
    const std::string mapBefore = Contents(kSample / "skyreach.zvm");
    LevelNode* node = DerelictNode();
    ASSERT_NE(node, nullptr);
    container.SelectEntityForUID(node->uid);
    container.EditedModelInfo = node->modelInfo;
    container.EditedModel = &model;
    container.CurrentEffectEvent = 0;

    BuildMaterialPane(editor.Panes(), container, true);
    CDXListBox* effects = MaterialPaneRecord().mainEffectList;
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->GetItemText(effects->GetSelectedIndex()), u"model.fx");
    // The effect's parameters carry no titles, so they make no rows.
    EXPECT_EQ(MaterialPaneRecord().texts.count, 1);

    BuildEffectsPane(editor.Panes(), container, Windows().EffectsPage, true, node->kind);
    const EffectsPaneVariables& v = EffectsPaneRecord();
    const ParticleDef* explosion = particles.FindParticleDef(node->modelInfo->GetEventEffect(0)->m_particleDefinition);
    const SoundCue* cue = sounds.FindCue(node->modelInfo->GetEventEffect(0)->m_soundCue);
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(std::u16string(v.eventText->GetText()), u"Destroyed");
    EXPECT_EQ(std::u16string(v.particleText->GetText()), std::u16string(explosion->GetName()));
    EXPECT_EQ(std::u16string(v.soundText->GetText()), std::u16string(cue->name));
    EXPECT_NE(std::u16string(cue->name), u"");

    BuildTagPane(editor.Panes(), container, true);
    const std::vector<testsupport::ControlFacts> tags = testsupport::ControlsOf(Windows().TagsPage);
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags[0].caption, u"No Tag Points exist for this Entity.");

    EXPECT_EQ(Contents(kSample / "skyreach.zvm"), mapBefore);
}

}  // namespace
