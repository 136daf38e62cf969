#include <algorithm>

#include "basics/error_context.h"
#include "editor/panes/tag_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_gizmo.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/text_box.h"
#include "engine/model_info/model_info.h"
#include "flow/editor_link/shader_editor.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

constexpr SpinRange kIndexRange{0.0f, 99999.0f, 1.0f};

// What a clearing rebuild gives the gizmo back: its vectors, mode and flag byte.
struct GizmoState {
    CVector3 position{0.0f, 0.0f, 0.0f};
    CVector3 rotation{0.0f, 0.0f, 0.0f};
    CVector3 scale{0.0f, 0.0f, 0.0f};
    int32_t mode = 0;
    uint8_t flag = 0;
};

GizmoState KeptGizmoState(const CDXGizmo* gizmo) {
    if (!gizmo) return {};
    return {gizmo->m_position, gizmo->m_rotation, gizmo->m_scale, gizmo->m_mode, gizmo->m_visible};
}

class TagGroupBuilder {
public:
    TagGroupBuilder(PaneRows& rows, TagPaneVariables& variables, bool hasModel)
        : m_rows(rows), m_v(variables), m_hasModel(hasModel) {}

    // The group of tag i from the cursor's row; the cursor ends where the next group starts.
    void Build(int i, const CTagPoint& tag) {
        CDXGUIManager* gui = m_rows.Window() ? g_pDXGUIManager : nullptr;
        const int32_t x0 = m_rows.X0();
        m_rows.Label(u"Name");
        if (gui) m_v.nameBoxes[i] = gui->AddTextBox(m_rows.Window(), x0 + 120, m_rows.Y(), 120, 20, kPaneColour, u"", kFilterAll);
        m_v.deleteButtons[i] = m_rows.PictureButton(260, u"Delete", kDeletePicture);
        m_rows.Step(PaneRows::kGroupStep);
        if (m_hasModel) {
            m_rows.Label(u"Tag Type");
            if (gui) {
                m_v.typeLists[i] = gui->AddListBox(m_rows.Window(), x0 + 120, m_rows.Y(), 120, 20, kPaneColour, 3, 0);
            }
            ResetList(m_v.typeLists[i], 5);
            FillTagTypeList(m_v.typeLists[i], tag.m_type);
            m_rows.Step(PaneRows::kGroupStep);
        }
        TypeRows(i, tag.m_type);
        RotationRows(i);
        const int32_t separatorY = m_rows.Y() + 40;
        if (gui) gui->AddSeparator(m_rows.Window(), x0 + 30, separatorY, 240, kPaneColour);
        m_rows.SetY(separatorY + 20);
        Fill(i, tag);
    }

private:
    // The rows of the tag's type; the cursor ends on the rotation row.
    void TypeRows(int i, int32_t type) {
        switch (type) {
        case kTagPosition: {
            const PaneRows::VectorSpins spins = m_rows.VectorRows(u"Position", {0.0f, 0.0f, 0.0f}, kSpinSignedDecimal);
            m_v.positionX[i] = spins.x;
            m_v.positionY[i] = spins.y;
            m_v.positionZ[i] = spins.z;
            m_rows.Step(PaneRows::kGroupStep);
            return;
        }
        case kTagVertex:
            m_v.vertex[i] = IndexRow(u"Vertex");
            return;
        case kTagFace:
            m_v.face[i] = IndexRow(u"Face");
            return;
        case kTagBone:
            m_v.bone[i] = IndexRow(u"Bone");
            return;
        default:
            return;
        }
    }

    CDXSpinBox* IndexRow(const char16_t* label) {
        m_rows.Label(label);
        CDXSpinBox* spin = m_rows.SpinBox(0.0f, kSpinWhole, kIndexRange);
        m_rows.Step(PaneRows::kGroupStep);
        return spin;
    }

    // With a model yaw, pitch and roll; a sprite turns about one axis, its roll, on the label's row.
    // The cursor ends on the last rotation row.
    void RotationRows(int i) {
        m_rows.Label(u"Rotation");
        if (!m_hasModel) {
            m_v.roll[i] = m_rows.SpinBox(0.0f, kSpinSignedAngle);
            return;
        }
        m_rows.AxisLabel(u"Yaw");
        m_v.yaw[i] = m_rows.SpinBox(0.0f, kSpinSignedAngle);
        m_rows.Step();
        m_rows.AxisLabel(u"Pitch");
        m_v.pitch[i] = m_rows.SpinBox(0.0f, kSpinSignedAngle);
        m_rows.Step();
        if (CDXGUIManager* gui = m_rows.Window() ? g_pDXGUIManager : nullptr) {
            gui->AddText(m_rows.Window(), m_rows.X0() + PaneRows::kAxisX, m_rows.Y(), 100, 20, kPaneColour, u"Roll", 0,
                         nullptr);
        }
        m_v.roll[i] = m_rows.SpinBox(0.0f, kSpinSignedAngle);
    }

    void Fill(int i, const CTagPoint& tag) {
        if (m_v.nameBoxes[i]) m_v.nameBoxes[i]->SetText(tag.m_name);
        if (m_v.positionX[i]) {
            SetValue(m_v.positionX[i], tag.m_position.x);
            SetValue(m_v.positionY[i], tag.m_position.y);
            SetValue(m_v.positionZ[i], tag.m_position.z);
        }
        SetValue(m_v.yaw[i], tag.m_rotation.x);
        SetValue(m_v.pitch[i], tag.m_rotation.y);
        SetValue(m_v.roll[i], tag.m_rotation.z);
        SetValue(m_v.vertex[i], InIndexRange(tag.m_vertexIndex));
        SetValue(m_v.face[i], InIndexRange(tag.m_faceIndex));
        SetValue(m_v.bone[i], InIndexRange(static_cast<float>(tag.m_bone)));
    }

    // The spin box shows what it is given; an index past its range would be cut in the box.
    static float InIndexRange(float index) { return std::clamp(index, kIndexRange.minimum, kIndexRange.maximum); }
    static float InIndexRange(uint32_t index) { return InIndexRange(static_cast<float>(index)); }

    static void SetValue(CDXSpinBox* spin, float value) {
        if (spin) spin->SetValue(value);
    }

    PaneRows& m_rows;
    TagPaneVariables& m_v;
    bool m_hasModel;
};

// The selected tag, and the two tools of the entity editor that depend on it and on a sprite.
void UpdateTagTools(CShaderEditor& entity, CModelInfo& info, int32_t count) {
    if (entity.SelectedTagPoint >= count) entity.SelectedTagPoint = 0;
    const CTagPoint* selected = entity.SelectedTagPoint < count ? info.GetTagPoint(entity.SelectedTagPoint) : nullptr;
    if (selected && entity.PositionTagOnlyControl) {
        entity.PositionTagOnlyControl->SetEnabled(selected->m_type == kTagPosition);
    }
    if (entity.NoSpriteOnlyControl) entity.NoSpriteOnlyControl->SetEnabled(entity.EditedSprite == nullptr);
}

void KeepTagGizmo(CShaderEditor& entity, const GizmoState& kept) {
    if (entity.TagGizmo || !g_pDXGUIManager) return;
    entity.TagGizmo = g_pDXGUIManager->AddGizmo(&kept.position, &kept.rotation, &kept.scale, kept.mode, 1);
    if (entity.TagGizmo) entity.TagGizmo->m_visible = kept.flag;
}

}  // namespace

void FillTagTypeList(CDXListBox* list, int32_t type) {
    if (!list) return;
    ResetList(list, 4);
    AddListItems(list, {{u"Position", -1}, {u"Vertex", -1}, {u"Face", -1}, {u"Bone", -1}});
    SelectListPosition(list, type);
}

void BuildTagPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst) {
    ZOVK_TRY_STEP("CShaderEditor::BuildTagPane", "BuildTagPane");
    CDXWindow* window = editor.windows.TagsPage;
    const int32_t scroll = window ? window->GetScrollPosition() : 0;
    const GizmoState kept = KeptGizmoState(entity.TagGizmo);
    if (clearFirst) {
        if (window) window->ClearControls();
        if (g_pDXGUIManager) g_pDXGUIManager->RemoveGizmo(entity.TagGizmo);
        entity.TagGizmo = nullptr;
    }
    // Every per-tag control is rebuilt below; none of the old ones may be reached again.
    TagPaneVariables& variables = TagPaneRecord();
    variables.Forget();
    PaneRows rows(window, nullptr, PaneRows::kGroupStep);
    CDXGUIManager* gui = window ? g_pDXGUIManager : nullptr;
    CModelInfo* info = entity.EditedModelInfo;
    if (!info) {
        if (gui) gui->AddText(window, rows.X0() + 100, rows.Y(), 120, 16, kPaneColour, u"No Model Selected", 0, nullptr);
        return;
    }
    const int32_t count = std::clamp(info->m_tagPointCount, 0, TagPaneVariables::kTags);
    if (count == 0 && gui) {
        gui->AddText(window, rows.X0() + 50, rows.Y(), 200, 16, kPaneColour, u"No Tag Points exist for this Entity.", 0,
                     nullptr);
    }
    UpdateTagTools(entity, *info, count);
    TagGroupBuilder groups(rows, variables, entity.EditedModel != nullptr);
    for (int i = 0; i < count; ++i) {
        if (const CTagPoint* tag = info->GetTagPoint(i)) groups.Build(i, *tag);
    }
    if (count == 0) rows.Step(PaneRows::kGroupStep);
    variables.AddTagButton = rows.Button(100, 100, 18, u"Add New Tag");
    KeepTagGizmo(entity, kept);
    if (window) window->SetScrollPosition(scroll);
    ZOVK_END_TRY();
}
