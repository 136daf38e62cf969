/*
 * Checks which model information a loaded level node ends up with, and what happens to its models
 * when play is prepared. The fixture writes model files, definitions, an entity library and a map
 * into a temporary folder, then loads them through the same globals and container that the base
 * fixture installs. The first test reads the loaded nodes directly, while the second also prepares
 * the game and looks at the entities made from them. Mesh names serve as the evidence throughout,
 * because each model file holds one mesh of its own name.
 */
#include <gtest/gtest.h>

#include <string>

#include "basics/asset_folders.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/model_info_lookup.h"
#include "engine/models/skinned_model.h"
#include "game/kinds/npc.h"
#include "tests/flow/level/level_nodes_fixture.h"
#include "tests/support/entity_file_writer.h"
#include "tests/support/x_file_writer.h"

namespace {

using levelnodes::Node;

constexpr int32_t kLevelBody = 5;
// Template body IDs are this base plus the template ID, so template 2 has body 902 and template 3
// has body 903. Both stay apart from the map's body 5, which lets an ID alone show where a body
// came from.
constexpr int32_t kTemplateBody = 900;
enum TemplateId : int32_t { kBodiedTemplate = 2, kNoCollisionTemplate = 3 };

// A level node whose model the map's model information or an entity template gives, with
// the models it may load written as one-square files named after their mesh.
class NodeModels : public levelnodes::LevelNodes {
protected:
    // The base class comes first because it installs the world whose modelInfo the lookup below
    // reads. The lookup keeps a pointer to this fixture, so TearDown has to replace it before the
    // fixture goes away.
    void SetUp() override {
        LevelNodes::SetUp();
        for (const char* name : {"Plain", "Hull", "Shell"}) {
            folder.Write(std::string("project/models/") + name + ".x",
                         testsupport::XText({{testsupport::XFrame{
                                                 name, testsupport::kXIdentity, {testsupport::XSquare(name)}, {}}},
                                             {},
                                             0}));
        }
        SetAssetFolders(folder.Wide(u"project").c_str(), nullptr, nullptr);
        SetModelInfoLookup([this](int32_t id) { return modelInfo.FindModelInfo(id); });
        g_pMeshCache = &cache;
    }
    // The cache belongs to this class and is therefore destroyed before the container in the base
    // class. The editor's cleanup and the cache's release run here, while both objects still
    // exist, and before the base class takes the rest of the world down.
    void TearDown() override {
        container.CleanUpEditor();
        cache.ReleaseAll();
        SetModelInfoLookup({});
        LevelNodes::TearDown();
    }

    // Both templates share the Hull model and differ only in ID and collision name, so a
    // difference between their nodes comes from one of those two.
    static testsupport::EntityTemplateFields Template(int32_t id, std::u16string collision) {
        testsupport::EntityTemplateFields fields;
        fields.id = id;
        fields.modelFileName = u"Hull.x";
        fields.collisionMeshName = std::move(collision);
        fields.body.id = kTemplateBody + id;
        return fields;
    }

    // The entity library's templates, then a map of one level holding the nodes.
    void LoadNodes(const std::vector<testsupport::NodeRecordFields>& nodes) {
        // Nodes refer to definitions and templates by ID, so both files are written and loaded
        // before the map that uses them.
        project.WriteProjectFile("zvd", testsupport::DefinitionsFile(levelnodes::Definitions()));
        definitions.Load(project.ProjectFile(u"zvd"));
        testsupport::EntityFileFields templates;
        templates.templates = {Template(kBodiedTemplate, u"Shell.x"), Template(kNoCollisionTemplate, u"NONE")};
        project.WriteProjectFile("zve", testsupport::EntityFile(templates));
        library.Load(project.ProjectFile(u"zve"));
        // The map carries this one body, with the same file for drawing and for collision. A node
        // that falls back to it therefore shows "Plain" for both models.
        testsupport::ModelInfoRecord plain;
        plain.id = kLevelBody;
        plain.modelFileName = u"Plain.x";
        plain.collisionMeshName = u"Plain.x";
        testsupport::LevelMapFields map;
        map.modelInfos = {plain};
        map.levels[0].nodes = nodes;
        testsupport::LevelMapFile(map).WriteToFile(folder.Path(), "game.zvm");
        container.LoadMap(folder.Wide() + u"/game.zvm");
    }
    static testsupport::NodeRecordFields ModelNode(int32_t uid, int32_t templateId,
                                                   LevelNodeKind kind = LevelNodeKind::Scenery) {
        testsupport::NodeRecordFields node = Node(uid, kind);
        // Each node names the map's body as well as its template. With template 2 there are two
        // candidates, 5 and 902, so the test shows which one wins.
        node.definition = levelnodes::kNPCDefinition;
        node.spriteId = -1;
        node.modelInfoId = kLevelBody;
        node.templateId = templateId;
        return node;
    }
    // Gives "none" both for a null model and for a model without a first mesh. Copying character
    // by character is enough because the mesh names here are plain ASCII.
    static std::string MeshOf(const CSkinnedModel* model) {
        std::u16string name;
        if (!model || !model->GetMeshName(0, name)) return "none";
        return std::string(name.begin(), name.end());
    }

    CMeshCache cache;
};

TEST_F(NodeModels, ANodeOfATemplateTakesTheTemplatesBodyAndTheOthersTheirModelInformation) {
    LoadNodes({ModelNode(1, kBodiedTemplate), ModelNode(2, kNoCollisionTemplate), ModelNode(3, -1)});
    ASSERT_EQ(container.GetLevelMap(0)->m_nodes.size(), 3u);
    // The comparisons below are between pointers, so they require the node to refer to the
    // library's own object and not to an equal copy.
    const CModelInfo* bodied = library.GetTemplate(kBodiedTemplate).m_modelInfo.get();
    ASSERT_NE(bodied, nullptr);

    const LevelNode& withTemplate = NodeAt(0);
    EXPECT_EQ(withTemplate.modelInfo, bodied);
    EXPECT_EQ(MeshOf(withTemplate.model), "Hull");
    ASSERT_NE(withTemplate.model, nullptr);
    EXPECT_EQ(withTemplate.model->m_modelInfo, bodied);
    EXPECT_EQ(withTemplate.model->m_modelInfoId, kTemplateBody + kBodiedTemplate);
    EXPECT_EQ(MeshOf(withTemplate.collisionModel), "Shell");
    EXPECT_EQ(withTemplate.collisionModel->m_modelInfo, bodied);

    // "None" in any case names no collision mesh.
    const LevelNode& withoutCollision = NodeAt(1);
    EXPECT_EQ(withoutCollision.modelInfo, library.GetTemplate(kNoCollisionTemplate).m_modelInfo.get());
    EXPECT_EQ(MeshOf(withoutCollision.model), "Hull");
    EXPECT_EQ(withoutCollision.collisionModel, nullptr);

    // A template ID of -1 leaves the node with the map's body 5.
    const LevelNode& plain = NodeAt(2);
    EXPECT_EQ(plain.modelInfo, modelInfo.FindModelInfo(kLevelBody));
    EXPECT_EQ(MeshOf(plain.model), "Plain");
    EXPECT_EQ(MeshOf(plain.collisionModel), "Plain");
}

// Play marks the models of scenery so, and an NPC remembers where its model's up points.
TEST_F(NodeModels, SceneryModelsAreMarkedAndAnNPCTakesItsModelsUpDirection) {
    LoadNodes({ModelNode(1, kBodiedTemplate), ModelNode(2, kBodiedTemplate, LevelNodeKind::NPC)});
    // The length of 2 is deliberate: the NPC is expected to report (0, 0, 1), so the direction
    // must be normalised on the way. It is set before PrepareGame, which makes the NPC that reads
    // it.
    NodeAt(1).model->m_worldYAxis = {0, 0, 2};
    container.PrepareGame(false);

    // Entities are found by UID but nodes by index, so UID 1 here belongs to NodeAt(0).
    const CEntity* scenery = Made<CEntity>(1);
    ASSERT_NE(scenery, nullptr);
    ASSERT_NE(scenery->GetModel(), nullptr);
    EXPECT_TRUE(scenery->GetModel()->m_scenery);
    EXPECT_FALSE(NodeAt(0).model->m_scenery) << "the node's own model is not play's";
    const NPC* npc = Made<NPC>(2);
    ASSERT_NE(npc, nullptr);
    ASSERT_NE(npc->GetModel(), nullptr);
    EXPECT_FALSE(npc->GetModel()->m_scenery);
    levelnodes::ExpectVector(npc->GetReferenceUp(), {0, 0, 1});
}

}  // namespace
