#pragma once
// The entity editor's asset panes hosted as the node panes call them: a level node with a model
// information of its own (and the host's model when given one), the editor's edited-entity fields
// pointed at it, and shared effects read from effect texts the tests write.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/shared_effect_table.h"
#include "platform/gfx/effect/effect.h"
#include "tests/editor/pane_host.h"

namespace zovk::test {

class AssetPanesFixture : public PaneHost {
protected:
    // Entry position (1-based) of the shared table, named name, read from the text.
    gfx::Effect* AddSharedEffect(int32_t position, std::u16string_view name, std::string_view text) {
        SharedEffect& entry = g_SharedEffects[position - 1];
        std::copy(name.begin(), name.end(), entry.m_fileName);
        entry.m_fileName[name.size()] = u'\0';
        std::string errors;
        EXPECT_EQ(gfx::CreateEffectFromText(nullptr, text, "test.fx", entry.m_effect, &errors), os::S_OK) << errors;
        return entry.m_effect.get();
    }
    static std::unique_ptr<gfx::Effect> MakeEffect(std::string_view text) {
        std::unique_ptr<gfx::Effect> effect;
        std::string errors;
        EXPECT_EQ(gfx::CreateEffectFromText(nullptr, text, "test.fx", effect, &errors), os::S_OK) << errors;
        return effect;
    }

    // One node of the kind, selected, with a model information of its own; with a model the
    // node also shows the host's model. The edited-entity fields point at them.
    CModelInfo& SelectNodeWithModelInfo(LevelNodeKind kind, bool withModel) {
        Load({Node(1, kind)});
        return SelectWithModelInfo(0, withModel);
    }
    // The same for node index of the loaded level (UIDs counted from 1 in the load's order).
    CModelInfo& SelectWithModelInfo(size_t index, bool withModel) {
        if (withModel) GiveModel(index);
        CModelInfo* info = modelInfo.Create();
        NodeAt(index).modelInfo = info;
        container.SelectEntityForUID(NodeAt(index).uid);
        container.EditedModelInfo = info;
        container.EditedModel = withModel ? &model : nullptr;
        return *info;
    }

    void TearDown() override {
        container.EditedModelInfo = nullptr;
        container.EditedModel = nullptr;
        for (auto& element : model.m_materialEffects) {
            for (auto& effect : element) effect.reset();
        }
        ClearSharedEffects();
        PaneHost::TearDown();
    }
};

}  // namespace zovk::test
