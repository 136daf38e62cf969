// The sprite window of the edited entity: its sprite's thumbnail, rotation, scale, flips,
// billboard and visual directions, in SpritePage.
#include <cmath>

#include "basics/error_context.h"
#include "editor/kit/control_values.h"
#include "editor/panes/collision_pane.h"
#include "editor/panes/sprite_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_thumbnails.h"
#include "editor/panes/shader_window_rows.h"
#include "editor/kit/placed_controls.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/check_box.h"
#include "engine/gui/list_box.h"
#include "engine/gui/spin_box.h"
#include "engine/model_info/model_info.h"
#include "flow/editor_link/shader_editor.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

// Column of the value controls; the X and Y captions of the scale stand in the axis column to its
// left.
constexpr int32_t kValueX = 160;
constexpr int32_t kAxisX = 80;
// The sprite pane's own sprite is drawn on the first layer.
constexpr int32_t kEditedSpriteLayer = 1;

// Adds the two lists at the bottom of the window, 24 apart, and fills them with their choices.
// Nothing is selected here; FillSpriteSettings does that once a sprite and its model information
// are known.
void AddListRows(PlacedControls& at, int32_t y, SpritePaneVariables& pane) {
    at.Text(10, y, u"Visual Directions", 120);
    pane.visualDirections = at.ListBox(kValueX, y, 150, 8);
    // The number in each pair is the entry's data, which SelectListData matches with
    // m_visualDirections, so it must agree with the values the model information stores.
    AddListItems(pane.visualDirections,
                 {{u"None", 0}, {u"2 Directions (Horizontal)", 1}, {u"2 Directions (Vertical)", 2},
                  {u"4 Directions", 3}, {u"8 Directions", 4}, {u"16 Directions", 5}, {u"32 Directions", 6},
                  {u"40 Directions", 7}});
    at.Text(10, y + 24, u"Direction Method", 120);
    pane.directionMethod = at.ListBox(kValueX, y + 24, 150, 8);
    AddListItems(pane.directionMethod, {{u"Input Direction", 0}, {u"Velocity Direction", 1}, {u"Rotation", 2}});
}

// The sphere radius the sprite stands for: the model information's, else its first frame's
// whole diagonal.
float SpriteRadius(const CSprite& sprite, const CModelInfo* info) {
    // The model information wins even when the frame size differs. Without it, a frame of 30 by 40
    // gives a radius of 50.
    if (info) return info->m_sphereRadius;
    const float w = static_cast<float>(sprite.GetFrameWidth());
    const float h = static_cast<float>(sprite.GetFrameHeight());
    return std::sqrt(w * w + h * h);
}

// Copies the stored settings into the controls. The billboard box is used without a null test, so
// the caller checks it first. The flips come from the model information's flags here, while
// ShowSpriteTransform reads them from the sprite.
void FillSpriteSettings(const CSprite& sprite, const CModelInfo& info, bool rotationRows, SpritePaneVariables& pane) {
    const bool billboard = (info.m_spriteFlags & kSpriteBillboard) != 0;
    pane.billboard->SetChecked(billboard);
    SelectListData(pane.visualDirections, info.m_visualDirections);
    SelectListData(pane.directionMethod, info.m_directionMethod);
    // The rotation control exists only if the window was built with rotation rows, so both the
    // flag and the pointer are tested.
    if (rotationRows && pane.rotation) {
        // A billboard always faces the camera, so its own rotation does not apply.
        pane.rotation->SetEnabled(!billboard);
        pane.rotation->SetValue(sprite.GetRotation());
    }
    SetValue(pane.scale[0], sprite.GetScaleX());
    SetValue(pane.scale[1], sprite.GetScaleY());
    SetChecked(pane.flipX, (info.m_spriteFlags & kSpriteFlipX) != 0);
    SetChecked(pane.flipY, (info.m_spriteFlags & kSpriteFlipY) != 0);
}

}  // namespace

// Adds the window's fixed rows with neutral values: no rotation, a scale of 1 and unchecked boxes.
// The real values are filled in later through the pointers stored in the record.
void AddSpriteWindowRows(CDXWindow* window, int32_t x0, int32_t y0, bool rotationRows, SpritePaneVariables& pane) {
    PlacedControls at(window, x0, y0);
    at.Text(10, 45, u"Sprite");
    pane.image = at.Image(163, 45, 64, 64);
    if (rotationRows) {
        at.Text(10, 119, u"Rotation");
        pane.rotation = at.SpinBox(kValueX, 119, 0.0f, kSpinSignedAngle, kSignedRange);
    }
    // Without the rotation row the rest moves up by 30 to take its place. The visual directions
    // list then stands at 257 and not at 287.
    const int32_t y = rotationRows ? 149 : 119;
    at.Text(10, y, u"Scale");
    at.Text(kAxisX, y, u"X");
    pane.scale[0] = at.SpinBox(kValueX, y, 1.0f, kSpinDecimal, kUnsignedRange);
    at.Text(kAxisX, y + 24, u"Y");
    pane.scale[1] = at.SpinBox(kValueX, y + 24, 1.0f, kSpinDecimal, kUnsignedRange);
    at.Text(10, y + 54, u"Flip X");
    pane.flipX = at.CheckBox(kValueX, y + 54, false);
    at.Text(10, y + 78, u"Flip Y");
    pane.flipY = at.CheckBox(kValueX, y + 78, false);
    at.Text(10, y + 108, u"Billboard");
    pane.billboard = at.CheckBox(kValueX, y + 108, false);
    AddListRows(at, y + 138, pane);
}

// Refreshes only the values that belong to the sprite itself; the billboard box and the two lists
// are left alone.
void ShowSpriteTransform(const SpritePaneVariables& pane, const CSprite& sprite) {
    SetValue(pane.rotation, sprite.GetRotation());
    SetValue(pane.scale[0], sprite.GetScaleX());
    SetValue(pane.scale[1], sprite.GetScaleY());
    SetChecked(pane.flipX, sprite.GetFlipX());
    SetChecked(pane.flipY, sprite.GetFlipY());
}

// Fills the window's existing controls from the edited sprite, creating that sprite if needed. The
// rows must have been added before, as this adds none.
void BuildSpritePane(PaneEditor& /*editor*/, CShaderEditor& entity, bool /*unused*/) {
    ZOVK_TRY_STEP("CShaderEditor::BuildSpritePane", "BuildSpritePane")
    SpritePaneVariables& pane = SpritePaneRecord();
    // An id of -1 means the entity has no sprite. Nulling the pointer also makes a later build
    // with a valid id create a sprite again.
    if (entity.EditedSpriteId == -1) {
        EmptyImage(pane.image);
        entity.EditedSprite = nullptr;
        return;
    }
    ShowSpriteThumbnail(pane.image, entity.EditedSpriteGroup, entity.EditedSpriteId);
    // A sprite already held is reused, and its layer and the stored radius are then not set again.
    if (!entity.EditedSprite && g_pSpriteManager) {
        entity.EditedSprite = g_pSpriteManager->CreateSprite(entity.EditedSpriteGroup, entity.EditedSpriteId);
        if (entity.EditedSprite && entity.EditedModelInfo) {
            entity.EditedSprite->SetLayer(kEditedSpriteLayer);
            // Stored before SpriteRadius runs below, which reads this same field, so a newly
            // created sprite shows its own radius.
            entity.EditedModelInfo->m_sphereRadius = entity.EditedSprite->GetRadius();
        }
    }
    const CSprite* sprite = entity.EditedSprite;
    // A sprite without frames leaves the radius and the settings as they were.
    if (sprite && sprite->GetFrameCount() > 0) {
        const float radius = SpriteRadius(*sprite, entity.EditedModelInfo);
        // The radius is shown in the collision pane, whose control may be null; the entity
        // receives the value either way.
        if (CDXSpinBox* shown = CollisionPaneRecord().sphereRadius) shown->SetValue(radius);
        entity.EditedSphereRadius = radius;
        // The billboard pointer also tells whether the sprite window's rows exist, and
        // FillSpriteSettings relies on this test.
        if (entity.EditedModelInfo && pane.billboard) {
            FillSpriteSettings(*sprite, *entity.EditedModelInfo, entity.ShowRotationRows != 0, pane);
        }
    }
    ZOVK_END_TRY()
}
