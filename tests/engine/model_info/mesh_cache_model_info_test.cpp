/*
 * Checks that the mesh cache finds a model's files through its model information. The fixture
 * keeps CModelInfo records in a map and installs a lookup that the cache asks by id, and it writes
 * two small model files to load. Loading by id then picks the model or collision file name from
 * the record, and the resulting instance keeps a pointer to that record and its id.
 */
#include <map>
#include <memory>
#include <string_view>

#include "engine/model_info/model_info.h"
#include "engine/models/model_info_lookup.h"
#include "tests/engine/models/mesh_cache_fixture.h"

namespace {

// Model information found by id through the lookup the mesh cache asks.
class MeshCacheModelInfoTest : public zovk::test::MeshCacheFixture {
protected:
    void SetUp() override {
        MeshCacheFixture::SetUp();
        // An unknown id gives null, as for 99 below.
        SetModelInfoLookup([this](int32_t id) {
            const auto found = infos.find(id);
            return found == infos.end() ? nullptr : found->second.get();
        });
        WriteModel("project", "Ship.x", SquareModel("Ship"));
        WriteModel("project", "Hull.x", SquareModel("Hull"));
    }
    void TearDown() override {
        MeshCacheFixture::TearDown();
        // The lookup holds a pointer to this fixture, so it must not outlive it.
        SetModelInfoLookup({});
    }

    // The returned reference lasts until the same id is added again, since that destroys the old
    // record.
    CModelInfo& Add(int32_t id, std::u16string_view model, std::u16string_view collision) {
        auto& info = infos[id];
        info = std::make_unique<CModelInfo>(id);
        Put(info->m_modelFileName, model);
        Put(info->m_collisionMeshName, collision);
        return *info;
    }

    template <size_t N>
    static void Put(char16_t (&field)[N], std::u16string_view text) {
        // The copy returns how many characters it wrote, at most N - 1, so the terminator always
        // fits and a longer name is cut.
        field[text.copy(field, N - 1)] = u'\0';
    }

    std::map<int32_t, std::unique_ptr<CModelInfo>> infos;
};

TEST_F(MeshCacheModelInfoTest, TheModelAndCollisionFilesOfAModelInformationLoadWithIt) {
    CModelInfo& info = Add(3, u"Ship.x", u"Hull.x");
    CSkinnedModel* model = Keep(cache.LoadModelForModelInfo(3, 1));
    CSkinnedModel* collision = Keep(cache.LoadCollisionModelForModelInfo(3, 1));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(collision, nullptr);
    // The two calls share an id, so the frame names show which file was loaded.
    EXPECT_EQ(model->m_rootFrame->name, "Ship");
    EXPECT_EQ(collision->m_rootFrame->name, "Hull");
    EXPECT_EQ(model->m_modelInfo, &info);
    EXPECT_EQ(model->m_modelInfoId, 3);
    EXPECT_EQ(collision->m_modelInfo, &info);
}

TEST_F(MeshCacheModelInfoTest, NoModelInformationOrANameOfNoneLoadsNothingWithoutTouchingTheDisk) {
    // An empty name and "none" in any of these cases both mean no file.
    Add(1, u"NONE", u"");
    Add(2, u"none", u"None");
    EXPECT_EQ(cache.LoadModelForModelInfo(1, 1), nullptr);
    EXPECT_EQ(cache.LoadCollisionModelForModelInfo(1, 1), nullptr);
    EXPECT_EQ(cache.LoadModelForModelInfo(2, 1), nullptr);
    EXPECT_EQ(cache.LoadCollisionModelForModelInfo(2, 1), nullptr);
    EXPECT_EQ(cache.LoadModelForModelInfo(99, 1), nullptr);
    EXPECT_TRUE(cache.GetFiles().empty());
    EXPECT_TRUE(cache.GetInstances().empty());
    // An empty log shows that no load was tried and failed.
    EXPECT_EQ(SystemLog(), "");
}

TEST_F(MeshCacheModelInfoTest, ACloneTakesItsModelInformationAndThatRecordsId) {
    CModelInfo& info = Add(8, u"Ship.x", u"None");
    CSkinnedModel* source = Keep(cache.LoadModel(u"Ship.x", 8, 1));
    // An id changed after loading is what the clone takes.
    info.m_id = 12;
    CSkinnedModel* clone = Keep(cache.CloneInstance(source));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_modelInfo, &info);
    // The source was loaded with id 8, so 12 can only come from the record.
    EXPECT_EQ(clone->m_modelInfoId, 12);
}

}  // namespace
