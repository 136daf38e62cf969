/*
 * Loads the shared effects from two temporary folders, the program's and the project's, on a null
 * graphics device, and checks what lands in the global tables. SetUp lays out the files so that
 * their contents reveal which folder each effect came from. SystemLoad then fills the effect slots
 * and the list of post-process names.
 */
#include "flow/project/system_effect_file.h"

#include <gtest/gtest.h>

#include "engine/engine_globals_reset.h"
#include "engine/model_info/model_info_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "platform/gfx/null/null_device.h"
#include "tests/support/model_effect_text.h"
#include "tests/support/temp_folder.h"

namespace {

class SharedEffects : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"lighting.fx", "ui_alpha.fx", "alpha.fx", "broken.fx"}) Program(name);
        // The first text cannot compile and the one under sm2 can, so an effect loaded for
        // broken.fx shows the fallback at work.
        program.Write("fx/broken.fx", "this is not an effect {");
        program.Write("fx/sm2/broken.fx", testsupport::kModelEffectText);
        // The extra parameter marks the project's copy, which is how the test tells it from the
        // program's.
        project.Write("fx/lighting.fx", std::string(testsupport::kModelEffectText) + "float fOwn = 1;\n");
        project.Write("fx/extra.fx", testsupport::kModelEffectText);
        project.Write("fx/Post/bloom.fx", testsupport::kModelEffectText);
        program.Write("fx/Post/blur.fx", testsupport::kModelEffectText);
        g_pBaseGame = &game;
        game.SetProgramFolder((program.Wide() + u"/").c_str());
        game.SetProjectFolder((project.Wide() + u"/").c_str());
        game.SetDataFolder((project.Wide() + u"/").c_str());
    }
    void TearDown() override {
        // The global points at a member of the fixture, so it must not outlast it.
        g_pBaseGame = nullptr;
        ResetFlowGlobals();
    }
    void Program(const char* name) { program.Write(std::string("fx/") + name, testsupport::kModelEffectText); }
    std::u16string Name(int32_t i) const { return g_SharedEffects[i].m_fileName; }

    testsupport::TempFolder program, project;
    CBaseGame game;
    gfx::PresentParameters parameters;
    gfx::NullDevice device{gfx::Caps{}, parameters};
};

TEST_F(SharedEffects, TheProgramsEffectsLoadWithTheProjectsOwnInTheirPlace) {
    ASSERT_EQ(SystemLoad(&device), os::S_OK);
    EXPECT_EQ(Name(0), u"alpha.fx");
    EXPECT_EQ(Name(1), u"broken.fx");
    EXPECT_EQ(Name(2), u"lighting.fx");
    EXPECT_EQ(Name(3), u"ui_alpha.fx");
    // The project's extra.fx has no counterpart among the program's effects and gets no slot.
    EXPECT_EQ(Name(4), u"");
    // One more than 2, the slot lighting.fx sits in.
    EXPECT_EQ(g_LightingEffectIndex, 3);
    EXPECT_NE(g_SharedEffects[2].m_effect->GetParameterByName("fOwn"), nullptr);
    EXPECT_FALSE(g_SharedEffects[0].m_alpha);
    EXPECT_TRUE(g_SharedEffects[3].m_alpha);
    EXPECT_NE(g_SharedEffects[1].m_effect, nullptr);
    // The post-process names are gathered from both folders: bloom.fx is the project's and blur.fx
    // the program's.
    EXPECT_EQ(g_PostProcessEffectNames[0], u"bloom.fx");
    EXPECT_EQ(g_PostProcessEffectNames[1], u"blur.fx");
}

}  // namespace
