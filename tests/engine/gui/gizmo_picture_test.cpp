// The two-dimensional gizmo's parts as a person sees them, on the OpenGL backend offscreen: the
// five move parts in the top row and the six scale parts below, each cut from the pictures the
// build writes.
#include <gtest/gtest.h>

#include "basics/asset_folders.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_gizmo.h"
#include "engine/gui/gui_manager.h"
#include "platform/os/text.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/gui/gui_screen_picture.h"
#include "tests/support/expected_picture.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 200;
constexpr float kCell = 80.0f;

class GizmoPicture : public zovk::test::GuiFixture {
protected:
    GizmoPicture() : GuiFixture(true, true) {}

    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(),
                        os::Utf8ToUtf16(ZOVK_PROGRAM_DIR).c_str());
    }

    static testsupport::PictureCheck Check() { return {ZOVK_GUI_PICTURES, ZOVK_PICTURE_OUTPUT}; }
};

TEST_F(GizmoPicture, TheMoveAndScalePartsEachInACell) {
    CDXGizmo* gizmo = gui->AddGizmo(nullptr, nullptr, nullptr, 0, kGizmo2D);
    ASSERT_NE(gizmo, nullptr);
    ASSERT_NE(gizmo->m_movePicture, nullptr);
    ASSERT_NE(gizmo->m_scalePicture, nullptr);
    const testsupport::ArgbPicture drawn = zovk::test::DrawGuiPicture(kWidth, kHeight, [&] {
        for (int part = 0; part < kGizmoPictureParts; ++part) {
            const bool move = part < kGizmoMoveParts;
            const int column = move ? part : part - kGizmoMoveParts;
            ShowTargetFrame(gizmo->m_parts[part], 10.0f + kCell * static_cast<float>(column), move ? 10.0f : 110.0f,
                            0.5f);
        }
    });
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(drawn, "gizmo-parts", Check()));
    gui->RemoveGizmo(gizmo);
}

}  // namespace
