#include <algorithm>

#include "basics/error_context.h"
#include "editor/panes/tag_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "editor/kit/row_table.h"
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

// What decides a tag's rows.
struct TagShown {
    int32_t type;
    bool hasModel;
};

// One tag's controls as its rows build them, before they are kept at the tag's index.
struct TagControls {
    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
    CDXSpinBox* vertex = nullptr;
    CDXSpinBox* face = nullptr;
    CDXSpinBox* bone = nullptr;
    CDXSpinBox* yaw = nullptr;
    CDXSpinBox* pitch = nullptr;
    CDXSpinBox* roll = nullptr;
};

using TagRow = TableRow<TagControls, TagShown>;

template <int32_t Type>
bool IsType(const TagShown& shown) {
    return shown.type == Type;
}
bool TurnsModel(const TagShown& shown) { return shown.hasModel; }
bool TurnsSprite(const TagShown& shown) { return !shown.hasModel; }

constexpr TagRow kNameRows[] = {
    {.caption = u"Name", .kind = RowKind::kText, .x = 120, .width = 120, .format = kFilterAll,
     .textBox = &TagControls::name},
};

// 30 below the name, or below the type list with a model: the rows of the tag's type, then its
// rotation, 30 lower where the type has rows. A model turns by yaw and pitch here and by its
// roll on the row below, whose caption is taller; a sprite about its roll alone, on the label's
// row. The values are filled in once the rows are kept.
constexpr TagRow kPlaceRows[] = {
    {.caption = u"Position", .kind = RowKind::kVector, .step = PaneRows::kGroupStep, .format = kSpinSignedDecimal,
     .when = IsType<kTagPosition>, .spins = &TagControls::position},
    {.caption = u"Vertex", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep, .range = kIndexRange,
     .format = kSpinWhole, .when = IsType<kTagVertex>, .spin = &TagControls::vertex},
    {.caption = u"Face", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep, .range = kIndexRange,
     .format = kSpinWhole, .when = IsType<kTagFace>, .spin = &TagControls::face},
    {.caption = u"Bone", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep, .range = kIndexRange,
     .format = kSpinWhole, .when = IsType<kTagBone>, .spin = &TagControls::bone},
    {.caption = u"Rotation", .kind = RowKind::kLabel, .step = PaneRows::kGroupStep, .when = TurnsModel},
    {.caption = u"Yaw", .kind = RowKind::kPlain, .x = PaneRows::kAxisX, .width = 100, .when = TurnsModel},
    {.kind = RowKind::kSpin, .format = kSpinSignedAngle, .when = TurnsModel, .spin = &TagControls::yaw},
    {.caption = u"Pitch", .kind = RowKind::kPlain, .step = PaneRows::kRowStep, .x = PaneRows::kAxisX, .width = 100,
     .when = TurnsModel},
    {.kind = RowKind::kSpin, .format = kSpinSignedAngle, .when = TurnsModel, .spin = &TagControls::pitch},
    {.caption = u"Rotation", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep, .format = kSpinSignedAngle,
     .when = TurnsSprite, .spin = &TagControls::roll},
};

class TagGroupBuilder {
public:
    TagGroupBuilder(PaneRows& rows, TagPaneVariables& variables, bool hasModel)
        : m_rows(rows), m_v(variables), m_hasModel(hasModel) {}

    // The group of tag i from the cursor's row; the cursor ends where the next group starts.
    void Build(int i, const CTagPoint& tag) {
        CDXGUIManager* gui = m_rows.Window() ? g_pDXGUIManager : nullptr;
        const int32_t x0 = m_rows.X0();
        const TagShown shown{tag.m_type, m_hasModel};
        TagControls controls;
        AddTableRows(m_rows, kNameRows, controls, shown);
        m_v.deleteButtons[i] = m_rows.PictureButton(260, u"Delete", kDeletePicture);
        if (m_hasModel) {
            m_rows.Step(PaneRows::kGroupStep);
            m_rows.Label(u"Tag Type");
            if (gui) {
                m_v.typeLists[i] = gui->AddListBox(m_rows.Window(), x0 + 120, m_rows.Y(), 120, 20, kPaneColour, 3, 0);
            }
            ResetList(m_v.typeLists[i], 5);
            FillTagTypeList(m_v.typeLists[i], tag.m_type);
        }
        AddTableRows(m_rows, kPlaceRows, controls, shown);
        if (m_hasModel) controls.roll = ModelRollRow();
        Keep(i, controls);
        const int32_t separatorY = m_rows.Y() + 40;
        if (gui) gui->AddSeparator(m_rows.Window(), x0 + 30, separatorY, 240, kPaneColour);
        m_rows.SetY(separatorY + 20);
        Fill(i, tag);
    }

private:
    void Keep(int i, const TagControls& controls) {
        m_v.nameBoxes[i] = controls.name;
        m_v.positionX[i] = controls.position.x;
        m_v.positionY[i] = controls.position.y;
        m_v.positionZ[i] = controls.position.z;
        m_v.vertex[i] = controls.vertex;
        m_v.face[i] = controls.face;
        m_v.bone[i] = controls.bone;
        m_v.yaw[i] = controls.yaw;
        m_v.pitch[i] = controls.pitch;
        m_v.roll[i] = controls.roll;
    }

    // A row under "Pitch"; the cursor ends on it.
    CDXSpinBox* ModelRollRow() {
        m_rows.Step();
        if (CDXGUIManager* gui = m_rows.Window() ? g_pDXGUIManager : nullptr) {
            gui->AddText(m_rows.Window(), m_rows.X0() + PaneRows::kAxisX, m_rows.Y(), 100, 20, kPaneColour, u"Roll", 0,
                         nullptr);
        }
        return m_rows.SpinBox(0.0f, kSpinSignedAngle);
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
