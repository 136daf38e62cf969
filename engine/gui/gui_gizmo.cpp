/*
 * Fills and empties the handle set of an edited object in one of two forms, chosen by the kind:
 * sprite parts cut from two textures, or model instances sharing one model information. Create
 * stores the values, clears the asset pointers and then loads, while Destroy hands the assets back
 * and nulls those pointers, so repeating it does nothing. Destroy belongs before a second Create,
 * which overwrites the pointers without giving anything back.
 */
#include "engine/gui/gui_gizmo.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/toolkit_asset_link.h"
#include "engine/model_info/default_effect.h"
#include "engine/model_info/model_info.h"

// A slot stands for the same axes here and in the scale table: single axes first, then pairs, then
// all three.
const char16_t* const kGizmoMoveHandleFiles[kGizmoHandleCount] = {
    u"GUI\\MoveX.x", u"GUI\\MoveY.x", u"GUI\\MoveZ.x", u"GUI\\MoveXY.x", u"GUI\\MoveXZ.x", u"GUI\\MoveYZ.x",
    u"GUI\\MoveXYZ.x"};
const char16_t* const kGizmoScaleHandleFiles[kGizmoHandleCount] = {
    u"GUI\\ScaleX.x", u"GUI\\ScaleY.x", u"GUI\\ScaleZ.x", u"GUI\\ScaleXY.x", u"GUI\\ScaleXZ.x", u"GUI\\ScaleYZ.x",
    u"GUI\\ScaleXYZ.x"};
const char16_t* const kGizmoMovePicture = u"gui\\2D Move Gizmo Parts.png";
const char16_t* const kGizmoScalePicture = u"gui\\2D Scale Gizmo Parts.png";

// gfx::Rect is left, top, right, bottom.
const gfx::Rect kGizmoPartRects[kGizmoPictureParts] = {
    {3, 66, 16, 78}, {19, 65, 74, 73}, {9, 6, 17, 62},  {19, 56, 74, 64}, {0, 6, 8, 62},   {3, 66, 16, 79},
    {19, 65, 74, 73}, {9, 6, 17, 62},  {19, 56, 74, 64}, {0, 6, 8, 62},   {20, 1, 72, 53},
};

namespace {

// A null vector leaves both values as they are, so on a reused gizmo they remain those of the
// earlier Create.
void Keep(const CVector3* given, CVector3& value, CVector3& start) {
    if (given == nullptr) return;
    value = *given;
    start = *given;
}

}  // namespace

void CDXGizmo::Create(const CVector3* position, const CVector3* rotation, const CVector3* scale, int32_t mode,
                      int32_t kind) {
    m_mode = mode;
    m_kind = kind;
    Keep(position, m_position, m_startPosition);
    Keep(rotation, m_rotation, m_startRotation);
    Keep(scale, m_scale, m_startScale);
    m_visible = 1;
    for (CVector3& work : m_workVectors) work = CVector3(0.0f, 0.0f, 0.0f);
    for (int32_t& work : m_workValues) work = 0;
    // Cleared before loading because the loaders can return early, and Destroy takes any non-null
    // pointer as something to give back.
    for (int i = 0; i < kGizmoHandleCount; ++i) m_moveHandles[i] = m_scaleHandles[i] = nullptr;
    m_handleInfo = nullptr;
    m_movePicture = m_scalePicture = nullptr;
    LoadHandles();
}

void CDXGizmo::LoadHandles() {
    if (m_kind == kGizmo2D) {
        LoadPictures();
    } else {
        LoadModels();
    }
}

void CDXGizmo::LoadPictures() {
    if (g_pTextureManager == nullptr) return;
    m_movePicture = g_pTextureManager->CreateFromFile(kGizmoMovePicture, false, false);
    m_scalePicture = g_pTextureManager->CreateFromFile(kGizmoScalePicture, false, false);
    for (int part = 0; part < kGizmoPictureParts; ++part) {
        CSpriteFrame& frame = m_parts[part];
        frame.SetTexture(part < kGizmoMoveParts ? m_movePicture : m_scalePicture);
        const gfx::Rect& rect = kGizmoPartRects[part];
        // The arguments go left, right, top, bottom, unlike the order in the table: part 0, {3,
        // 66, 16, 78}, is passed as 3, 16, 66, 78 and is 13 wide and 12 high.
        frame.SetSourceRect(rect.left, rect.right, rect.top, rect.bottom);
        frame.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        frame.SetLayer(1);
        frame.SetScale(1.0f, 1.0f);
    }
}

void CDXGizmo::LoadModels() {
    m_handleInfo = new CModelInfo(kGizmoModelId);
    // The shared information carries the first move handle's file name; the loops below pass each
    // handle's own file separately.
    m_handleInfo->SetModelFileName(kGizmoMoveHandleFiles[0]);
    m_handleInfo->SetEffectIndex(DefaultEffectIndex());
    // The model information already exists at this point, so Destroy has to delete it even when no
    // handle was taken.
    if (g_pToolkitAssetLink == nullptr) return;
    for (int i = 0; i < kGizmoHandleCount; ++i) {
        m_moveHandles[i] = g_pToolkitAssetLink->TakeModel(kGizmoMoveHandleFiles[i], kGizmoModelId, m_handleInfo);
    }
    for (int i = 0; i < kGizmoHandleCount; ++i) {
        m_scaleHandles[i] = g_pToolkitAssetLink->TakeModel(kGizmoScaleHandleFiles[i], kGizmoModelId, m_handleInfo);
    }
}

void CDXGizmo::Destroy() {
    // The handles go back before the model information they were taken with is deleted. Their
    // slots are nulled even when the asset link is already gone.
    for (ModelInstance** handles : {m_moveHandles, m_scaleHandles}) {
        for (int i = 0; i < kGizmoHandleCount; ++i) {
            if (handles[i] != nullptr && g_pToolkitAssetLink != nullptr) g_pToolkitAssetLink->GiveBackModel(handles[i]);
            handles[i] = nullptr;
        }
    }
    if (m_handleInfo != nullptr) {
        m_handleInfo->ReleaseTextures();
        delete m_handleInfo;
        m_handleInfo = nullptr;
    }
    for (CTexture** picture : {&m_movePicture, &m_scalePicture}) {
        if (*picture != nullptr && g_pTextureManager != nullptr) g_pTextureManager->ReleaseTexture(*picture);
        *picture = nullptr;
    }
}
