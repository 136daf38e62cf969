/*
 * Checks how CParticleDefManager loads particle definition files: which fields each version
 * stores, how keyframes are laid end to end, how previews become textures, and what is kept of a
 * damaged file. Tests describe definitions as ParticleDefRecord values with layers and keyframes,
 * ParticleDefFile turns them into bytes for a version, and the result is written to the test
 * folder and loaded from there. Loads add to what the manager already holds until DeleteAll, and
 * the next id lasts until Reset. A further definition with a known name or sprite id often follows
 * the one under test, because it reads correctly only if everything ahead of it was consumed
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/model_info/model_info.h"
#include "game/definitions/particle_def_manager.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/support/particle_def_writer.h"

namespace {

using testsupport::KeyframeSpanning;
using testsupport::ParticleDefFile;
using testsupport::ParticleDefOf;
using testsupport::ParticleDefRecord;
using testsupport::ParticleKeyframeRecord;
using testsupport::ParticleLayerRecord;

// Builds on the graphics fixture because loading a preview creates a texture. Tests that make a
// manager of their own call DeleteAll on it themselves.
class ParticleDefFileTest : public zovk::test::GraphicsFixture {
protected:
    // The definitions go first, while the graphics objects behind their previews still exist.
    void TearDown() override {
        definitions.DeleteAll();
        GraphicsFixture::TearDown();
    }

    // Writes to the same file name each time and adds the file's definitions to those already
    // loaded. A test that wants to start afresh calls DeleteAll, and Reset for the next id.
    void Load(const testsupport::BinaryWriter& file) {
        const std::filesystem::path path = file.WriteToFile(folder.Path(), "project.zvt");
        definitions.Load(path.u16string());
    }

    // Makes a string of the pointer, so that EXPECT_EQ compares characters and not addresses. The
    // pointer must not be null.
    static std::u16string Text(const char16_t* text) { return text; }

    // Reads the first four bytes of the locked texture, which are its first pixel whatever the
    // pitch is. The preview must exist and have a texture, as neither is checked.
    static uint32_t FirstTexel(CSpriteFrame* preview) {
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        preview->GetTexture()->Lock(bits, pitch);
        uint32_t value = 0;
        std::memcpy(&value, bits, 4);
        preview->GetTexture()->Unlock();
        return value;
    }

    CParticleDefManager definitions;
};

// A layer whose every version-gated field differs from its default.
ParticleLayerRecord GatedLayer() {
    ParticleLayerRecord layer;
    layer.maximumParticles = 40;
    // The spread is on by default, so 0 is the value that shows the field was read; for the spin
    // it is the other way round.
    layer.randomSpread = 0;
    layer.randomSpin = 1;
    layer.trailPointLife = 2.5f;
    layer.trailWidth = 3.0f;
    layer.physicsMode = 2;
    layer.keyframes[0].directionChange = {0.5f, 0.0f, 0.0f};
    layer.keyframes[0].speedChange = 30.0f;
    layer.keyframes[0].collisionSize = 50.0f;
    return layer;
}

// Trail, direction change and speed change are read from version 3, the spread and spin flags,
// physics mode and collision size from version 4, and more than one layer from version 6. The same
// values are given for each version, so a field that the version lacks must come back with its
// default.
TEST_F(ParticleDefFileTest, EachVersionReadsTheFieldsItStoresAndStaysInStep) {
    struct Case {
        int32_t version;
        bool spreadFlagsAndPhysics;
        bool trail;
        bool directionChange;
        size_t layersOfSecond;
    } cases[] = {
        {1, false, false, false, 1}, {2, false, false, false, 1}, {3, false, true, true, 1},
        {4, true, true, true, 1},    {5, true, true, true, 1},    {6, true, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A manager for each round, since the ids 4 and 9 are used again and earlier definitions
        // would be found first.
        CParticleDefManager loaded;
        ParticleDefRecord first = ParticleDefOf(4, u"First", {GatedLayer()});
        // Before version 6 no layer count is stored and a definition has one layer.
        ParticleDefRecord second = ParticleDefOf(9, u"Second", {GatedLayer()});
        if (c.version >= 6) second.layers.emplace_back();
        // Marks the second definition, which is read correctly only if the reader took exactly the
        // first one's bytes.
        second.layers[0].spriteId = 77;
        const std::filesystem::path path =
            ParticleDefFile(c.version, {first, second}).WriteToFile(folder.Path(), "versions.zvt");
        loaded.Load(path.u16string());
        ASSERT_EQ(loaded.GetDefinitionCount(), 2u);
        const ParticleLayerDef& layer = loaded.FindParticleDef(4)->Layers().front();
        EXPECT_EQ(layer.m_maximumParticles, 40);
        EXPECT_EQ(layer.m_randomSpread, c.spreadFlagsAndPhysics ? 0 : 1);
        EXPECT_EQ(layer.m_randomSpin, c.spreadFlagsAndPhysics ? 1 : 0);
        EXPECT_EQ(layer.m_physicsMode, c.spreadFlagsAndPhysics ? 2 : 0);
        EXPECT_FLOAT_EQ(layer.m_trailPointLife, c.trail ? 2.5f : 1.0f);
        EXPECT_FLOAT_EQ(layer.m_trailWidth, c.trail ? 3.0f : 1.0f);
        EXPECT_FLOAT_EQ(layer.m_keyframes[0].directionChange.x, c.directionChange ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(layer.m_keyframes[0].speedChange, c.directionChange ? 30.0f : 0.0f);
        EXPECT_FLOAT_EQ(layer.m_keyframes[0].collisionSize, c.spreadFlagsAndPhysics ? 50.0f : 0.0f);
        ASSERT_NE(layer.GetModelInfo(), nullptr);
        EXPECT_EQ(layer.GetModelInfo()->m_id, -1);
        EXPECT_FLOAT_EQ(layer.GetModelInfo()->m_sphereRadius, 1.0f);
        const ParticleDef* next = loaded.FindParticleDef(9);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(Text(next->GetName()), u"Second");
        EXPECT_EQ(next->Layers().size(), c.layersOfSecond);
        EXPECT_EQ(next->Layers().front().m_spriteId, 77);
        // The second definition's picture is checked against the pattern for its id, 9, so a shift
        // anywhere ahead of it would show in the pixel.
        const std::vector<uint8_t> pixels = testsupport::ParticlePreviewPattern(9);
        uint32_t firstPixel = 0;
        std::memcpy(&firstPixel, pixels.data(), 4);
        EXPECT_EQ(FirstTexel(loaded.GetPreviewSprite(9)), firstPixel);
        // The fixture's TearDown clears only its own manager.
        loaded.DeleteAll();
    }
}

TEST_F(ParticleDefFileTest, KeyframesFollowOneAnotherAndOnlySixteenAreKept) {
    ParticleLayerRecord rebased;
    // The first keyframe is moved to start at 0 and keeps its end, so 2 to 4 becomes 0 to 4. Each
    // later one keeps its length and starts where the one before ended: 10 to 11 becomes 4 to 5,
    // and 0 to 3 becomes 5 to 8.
    rebased.keyframes = {KeyframeSpanning(2, 4), KeyframeSpanning(10, 11), KeyframeSpanning(0, 3)};
    ParticleLayerRecord many;
    // Twenty keyframes of length 1, four more than a layer keeps. The sixteenth therefore ends at
    // 16.
    many.keyframes.assign(20, KeyframeSpanning(0, 1));
    many.keyframes[16].colour = {0.0f, 0.0f, 0.0f, 0.0f};
    Load(ParticleDefFile(6, {ParticleDefOf(0, u"Spark", {rebased, many}), ParticleDefOf(1, u"After")}));
    const std::vector<ParticleLayerDef>& layers = definitions.FindParticleDef(0)->Layers();
    ASSERT_EQ(layers.size(), 2u);
    ASSERT_EQ(layers[0].m_keyframeCount, 3);
    const float expected[3][2] = {{0, 4}, {4, 5}, {5, 8}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(layers[0].m_keyframes[i].start, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(layers[0].m_keyframes[i].end, expected[i][1]) << i;
    }
    EXPECT_EQ(layers[1].m_keyframeCount, 16);
    EXPECT_FLOAT_EQ(layers[1].m_keyframes[15].end, 16.0f);
    ASSERT_NE(definitions.FindParticleDef(1), nullptr) << "the dropped keyframes were read past";
    EXPECT_EQ(Text(definitions.FindParticleDef(1)->GetName()), u"After");
}

// More layers than a few blocks of model information hold, over two loads: each layer keeps one
// of its own with its values, until DeleteAll.
TEST_F(ParticleDefFileTest, EveryLayerKeepsAModelInformationOfItsOwn) {
    constexpr int32_t kDefinitions = 60;
    // Builds a file of 60 definitions with consecutive ids, starting at the given one. They have
    // 1, 2 or 3 layers in turn, which makes 120 layers a file and 240 over both loads.
    const auto file = [](int32_t first) {
        std::vector<ParticleDefRecord> records;
        for (int32_t id = first; id < first + kDefinitions; ++id) {
            std::vector<ParticleLayerRecord> layers(static_cast<size_t>(id % 3 + 1));
            // Gives each layer a radius of its own: id 4, layer 1 gets 41. The index stays below
            // 3, so it cannot reach the next id's values.
            for (size_t i = 0; i < layers.size(); ++i) layers[i].modelInfo.sphereRadius = id * 10.0f + i;
            records.push_back(ParticleDefOf(id, u"Spark", layers));
        }
        return ParticleDefFile(6, records);
    };
    Load(file(0));
    // Adds ids 60 to 119. The loop below checks the first 60 again too, so model information that
    // moved or was reused during this load would be noticed.
    Load(file(kDefinitions));
    ASSERT_EQ(definitions.GetDefinitionCount(), 2u * kDefinitions);
    std::vector<const CModelInfo*> seen;
    for (int32_t id = 0; id < 2 * kDefinitions; ++id) {
        const ParticleDef* definition = definitions.FindParticleDef(id);
        ASSERT_NE(definition, nullptr) << id;
        ASSERT_EQ(definition->Layers().size(), static_cast<size_t>(id % 3 + 1)) << id;
        for (size_t i = 0; i < definition->Layers().size(); ++i) {
            const CModelInfo* info = definition->Layers()[i].GetModelInfo();
            ASSERT_NE(info, nullptr) << id;
            EXPECT_FLOAT_EQ(info->m_sphereRadius, id * 10.0f + i) << id;
            seen.push_back(info);
        }
    }
    // Sorting brings equal pointers side by side, so adjacent_find reaches the end only if no two
    // layers share one.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(ParticleDefFileTest, ALayerIsFoundByItsIndexAndAnIndexOutsideTheListGivesTheFirst) {
    std::vector<ParticleLayerRecord> layers(3);
    for (size_t i = 0; i < layers.size(); ++i) layers[i].spriteId = static_cast<int32_t>(10 + i);
    Load(ParticleDefFile(6, {ParticleDefOf(0, u"Spark", layers)}));
    const ParticleDef* definition = definitions.FindParticleDef(0);
    ASSERT_NE(definition, nullptr);
    // The index 3 is one past the last layer; like -1 and the largest integer it gives layer 0,
    // whose sprite id is 10.
    const std::pair<int32_t, int32_t> cases[] = {{0, 10}, {1, 11}, {2, 12}, {3, 10}, {-1, 10}, {INT32_MAX, 10}};
    for (const auto& [index, spriteId] : cases) EXPECT_EQ(definition->GetLayer(index).m_spriteId, spriteId) << index;
}

TEST_F(ParticleDefFileTest, AResetLayerHasTheDefaultsOfANewOneAndTheModelInformationGiven) {
    Load(ParticleDefFile(6, {ParticleDefOf(0, u"Spark", {GatedLayer()})}));
    ParticleLayerDef& layer = definitions.FindParticleDef(0)->Layers().front();
    // Reset puts another model information into the layer, so the loaded one is released before
    // its pointer is replaced.
    layer.ReleaseModelInfo();
    // Handed to the layer and not deleted here; it is left to the layer, which the fixture clears
    // in TearDown.
    auto* info = new CModelInfo(-1);
    layer.Reset(info);
    const ParticleLayerDef fresh;
    EXPECT_EQ(layer.GetModelInfo(), info);
    EXPECT_EQ(layer.m_maximumParticles, fresh.m_maximumParticles);
    EXPECT_EQ(layer.m_randomSpread, fresh.m_randomSpread);
    EXPECT_EQ(layer.m_physicsMode, fresh.m_physicsMode);
    EXPECT_EQ(layer.m_keyframeCount, 1);
    // After a reset the single keyframe ends with the layer's life.
    EXPECT_EQ(layer.m_keyframes[0].end, fresh.m_life);
    EXPECT_EQ(layer.m_keyframes[0].speedChange, 0.0f);
    EXPECT_EQ(layer.m_keyframes[0].collisionSize, 0.0f);
    // A new layer has no model information until it is given one, which is why Reset takes it as
    // an argument.
    EXPECT_EQ(fresh.GetModelInfo(), nullptr);
}

// Each count here promises more than the file holds. Loading has to stop where the bytes do, keep
// the definitions begun by then and log a single line.
TEST_F(ParticleDefFileTest, CountsStopAtTheEndOfTheFile) {
    ParticleLayerRecord endlessKeyframes;
    // The largest signed 32-bit value, 2147483647, which is also the number quoted in the message
    // checked at the end.
    endlessKeyframes.keyframeCount = 0x7FFFFFFF;
    ParticleDefRecord endlessLayers = ParticleDefOf(1);
    endlessLayers.layerCount = 0x7FFFFFFF;
    struct Case {
        const char* name;
        testsupport::BinaryWriter file;
        // How many definitions remain after the load. A count of 4000000000 does not fit a signed
        // 32-bit integer and leaves none, while 1000000 does fit and both stored definitions are
        // kept.
        size_t definitions;
    } cases[] = {
        {"definition count", ParticleDefFile(6, {ParticleDefOf(1)}, 4000000000u), 0},
        {"large definition count", ParticleDefFile(6, {ParticleDefOf(1), ParticleDefOf(2)}, 1000000u), 2},
        {"layer count", ParticleDefFile(6, {endlessLayers}), 1},
        {"keyframe count", ParticleDefFile(6, {ParticleDefOf(1, u"Spark", {endlessKeyframes})}), 1},
        // The definition the file ends in is kept as far as it was read.
        {"cut inside the second", ParticleDefFile(6, {ParticleDefOf(1), ParticleDefOf(2)}), 2},
    };
    // Takes off the second definition's preview and 60 bytes more, so the file ends ahead of the
    // picture. The shortened copy is built from the old bytes before the assignment replaces them.
    cases[4].file = testsupport::BinaryWriter().Bytes(
        std::span(cases[4].file.Data()).first(cases[4].file.Size() - testsupport::kParticlePreviewBytes - 60));
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        definitions.DeleteAll();
        // DeleteAll keeps the next id, so Reset is needed too for each case to begin like a new
        // manager.
        definitions.Reset();
        // The log grows from case to case; remembering its length lets the checks below look only
        // at what this load added.
        const size_t logged = SystemLog().size();
        Load(c.file);
        EXPECT_EQ(definitions.GetDefinitionCount(), c.definitions);
        // The file has no message of its own for it: one line names the file.
        const std::string told = SystemLog().substr(logged);
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the new text begins with the damaged file's path.
        EXPECT_EQ(told.rfind("Error: Damaged file " + (folder.Path() / "project.zvt").string() + ", ", 0), 0u) << told;
    }
    // One message is compared in detail: the definition, the byte offset, the count that was read
    // and how many entries could at most begin in the bytes left.
    EXPECT_NE(SystemLog().find(
                  ", definition 0, byte 43: a count of 2147483647, of which the bytes left can begin 113 at most.\n"),
              std::string::npos)
        << SystemLog();
}

// A length of 64 for the name and 256 for the model file name are both refused. No characters are
// stored for either, so the reader must take none, or the sprite id after them would be wrong.
TEST_F(ParticleDefFileTest, OutOfRangeNamesAreEmptyAndReadingGoesOn) {
    ParticleLayerRecord layer;
    layer.modelFileNameLength = 256;
    layer.spriteId = 12;
    ParticleDefRecord refused = ParticleDefOf(2, u"", {layer});
    refused.nameLength = 64;
    Load(ParticleDefFile(6, {refused}));
    const ParticleDef* definition = definitions.FindParticleDef(2);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(Text(definition->GetName()), u"");
    EXPECT_EQ(Text(definition->Layers().front().m_modelFileName), u"");
    EXPECT_EQ(definition->Layers().front().m_spriteId, 12) << "reading went on after the counts";
}

TEST_F(ParticleDefFileTest, TheNextIdBoundsTheSearch) {
    // The next id is one above the highest seen, 7 + 1 = 8, and the second 3 does not lower it.
    // The count is 3 because definitions with the same id are all kept.
    Load(ParticleDefFile(6, {ParticleDefOf(3, u"A"), ParticleDefOf(7, u"B"), ParticleDefOf(3, u"C")}));
    EXPECT_EQ(definitions.GetNextId(), 8);
    EXPECT_EQ(definitions.GetCount(), 3);
    // The ids asked for are the bound itself, a gap inside the range and a negative one.
    EXPECT_EQ(definitions.FindParticleDef(8), nullptr);
    EXPECT_EQ(definitions.FindParticleDef(5), nullptr);
    EXPECT_EQ(definitions.FindParticleDef(-1), nullptr);
    ASSERT_NE(definitions.FindParticleDef(3), nullptr);
    EXPECT_EQ(Text(definitions.FindParticleDef(3)->GetName()), u"A") << "the first with the id";
    // The preview's texture carries the definition's name, which is what lets definitions of one
    // name share a texture.
    EXPECT_EQ(definitions.GetPreviewSprite(7)->GetTexture()->GetName(), std::u16string(u"B"));
    EXPECT_EQ(definitions.GetPreviewSprite(8), nullptr);
    definitions.DeleteAll();
    EXPECT_EQ(definitions.GetNextId(), 8) << "kept by DeleteAll";
    EXPECT_EQ(definitions.GetCount(), 0);
    definitions.Reset();
    EXPECT_EQ(definitions.GetNextId(), 0);
}

// The bar is meant to move about five times. Ten definitions give a step of 10 / 5 = 2, so it
// moves before 0, 2, 4, 6 and 8; for three the division gives 0, and it moves before each one.
TEST_F(ParticleDefFileTest, TheProgressBarStepsAboutEveryFifthDefinition) {
    struct Case {
        int32_t count;
        std::vector<size_t> stepsBefore;
    } cases[] = {{10, {0, 2, 4, 6, 8}}, {3, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<ParticleDefRecord> records;
        for (int32_t id = 0; id < c.count; ++id) records.push_back(ParticleDefOf(id));
        const std::filesystem::path path = ParticleDefFile(6, records).WriteToFile(folder.Path(), "steps.zvt");
        CParticleDefManager loaded;
        std::vector<size_t> steps;
        // The callback notes how many definitions are loaded when it is called, which shows that
        // the bar moves ahead of the definition and not after it.
        loaded.Load(path.u16string(), [&] { steps.push_back(loaded.GetDefinitionCount()); });
        EXPECT_EQ(steps, c.stepsBefore);
        loaded.DeleteAll();
    }
}

TEST_F(ParticleDefFileTest, PreviewsFillTheirTextureAndOneNameSharesOne) {
    ParticleDefRecord first = ParticleDefOf(0, u"Smoke");
    ParticleDefRecord second = ParticleDefOf(1, u"Smoke");
    // Differs from the first definition's picture, so the shared texture reveals which of the two
    // was written last.
    second.preview = testsupport::ParticlePreviewPattern(50);
    Load(ParticleDefFile(6, {first, second, ParticleDefOf(2, u"Fire")}));
    CSpriteFrame* smoke = definitions.GetPreviewSprite(0);
    ASSERT_NE(smoke->GetTexture(), nullptr);
    EXPECT_EQ(smoke->GetTexture(), definitions.GetPreviewSprite(1)->GetTexture());
    // The source rectangle covers the whole preview of 80 by 60 pixels.
    EXPECT_EQ(smoke->GetSourceRect().right, 80);
    EXPECT_EQ(smoke->GetSourceRect().bottom, 60);
    const std::vector<uint8_t> later = testsupport::ParticlePreviewPattern(50);
    uint32_t expected = 0;
    std::memcpy(&expected, later.data(), 4);
    EXPECT_EQ(FirstTexel(smoke), expected) << "the later definition's pixels";
    EXPECT_NE(definitions.GetPreviewSprite(2)->GetTexture(), smoke->GetTexture());
}

// The preview's bytes still have to be passed over when no texture can be made, or the definition
// named "Next" would be misread.
TEST_F(ParticleDefFileTest, WithoutATextureThePreviewIsSkipped) {
    CTextureManager* textures = g_pTextureManager;
    g_pTextureManager = nullptr;
    Load(ParticleDefFile(6, {ParticleDefOf(0), ParticleDefOf(1, u"Next")}));
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // TearDown would then run without the texture manager.
    g_pTextureManager = textures;
    ASSERT_EQ(definitions.GetDefinitionCount(), 2u);
    // The sprite itself is still there and only its texture is missing, so callers have to check
    // for that.
    EXPECT_EQ(definitions.GetPreviewSprite(0)->GetTexture(), nullptr);
    EXPECT_EQ(Text(definitions.FindParticleDef(1)->GetName()), u"Next");
}

TEST_F(ParticleDefFileTest, AMissingFileOrAWrongMagicAddsNothing) {
    definitions.Load(folder.Wide(u"absent.zvt"));
    testsupport::BinaryWriter wrong;
    // Apart from the header's magic the file is complete, with a count of 1 and a full definition,
    // so only the magic can be the reason that nothing is added.
    wrong.Header("ZelvoraBeh000.001", 6).UInt32(1);
    testsupport::WriteParticleDef(wrong, ParticleDefOf(0), 6);
    Load(wrong);
    EXPECT_EQ(definitions.GetDefinitionCount(), 0u);
    EXPECT_EQ(definitions.GetNextId(), 0);
}

// Needs no fixture, as it only joins the folder, a backslash, the project name and the extension
// without touching a file.
TEST(ParticleDefPath, IsFormedAsTheProjectLoaderAsksForIt) {
    EXPECT_EQ(ParticleDefPath(u".", u"Game"), u".\\Game.zvt");
}

}  // namespace
