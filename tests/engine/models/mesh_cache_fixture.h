#pragma once
// A mesh cache over three temporary asset folders (project, data, program), with the X and
// OBJ files the tests write into their "models" folders and the instances they take, which
// are handed back and deleted at the end.
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/models/mesh_cache.h"
#include "tests/basics/log_fixture.h"
#include "tests/support/x_file_writer.h"

namespace zovk::test {

class MeshCacheFixture : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(), folder.Wide(u"program").c_str());
    }

    void TearDown() override {
        cache.ReleaseAll();
        for (CSkinnedModel* instance : taken) delete instance;
        LogFixture::TearDown();
    }

    // One frame of that name holding the unit square.
    static std::string SquareModel(const std::string& frameName) {
        return testsupport::XText(
            {{testsupport::XFrame{frameName, testsupport::kXIdentity, {testsupport::XSquare(frameName + "Mesh")}, {}}},
             {},
             0});
    }

    void WriteModel(const std::string& place, const std::string& name, const std::string& content) const {
        folder.Write(place + "/models/" + name, content);
    }

    CSkinnedModel* Keep(CSkinnedModel* instance) {
        if (instance != nullptr) taken.push_back(instance);
        return instance;
    }

    CSkinnedModel* Load(const char16_t* name) { return Keep(cache.LoadModelFile(name, 1)); }

    const ModelFileRecord& File(int index) const { return cache.GetFiles().at(index); }

    CMeshCache cache;
    std::vector<CSkinnedModel*> taken;
};

}  // namespace zovk::test
