#pragma once
// What the editors need to show and drag a move or scale handle on an edited object: the
// object's position, rotation and scale with their values at creation, and either the fourteen
// handle models of the three-dimensional gizmo (single axes, axis pairs and all axes, for moving
// and for scaling) or the eleven picture parts of the two-dimensional one. It is neither a control
// nor a window: the GUI manager keeps it in a table of its own, and the editor that made it
// updates, draws and removes it.
#include <cstdint>

#include "basics/vector3.h"
#include "engine/graphics/sprite_frame.h"

class CModelInfo;
class CTexture;
class ModelInstance;

constexpr int kGizmoHandleCount = 7;
constexpr int kGizmoPictureParts = 11;
// Parts 0 to 4 are cut from the move picture, 5 to 10 from the scale picture.
constexpr int kGizmoMoveParts = 5;
// The gizmo's handle models share one model information of this id.
constexpr int32_t kGizmoModelId = -5;
// Kind 0 is the two-dimensional gizmo; any other kind the three-dimensional one.
constexpr int32_t kGizmo2D = 0;

// The handle models in their slots' order, then the two pictures: assets of the program folder.
extern const char16_t* const kGizmoMoveHandleFiles[kGizmoHandleCount];
extern const char16_t* const kGizmoScaleHandleFiles[kGizmoHandleCount];
extern const char16_t* const kGizmoMovePicture;
extern const char16_t* const kGizmoScalePicture;
// Left, right, top and bottom of each part in its picture.
extern const gfx::Rect kGizmoPartRects[kGizmoPictureParts];

class CDXGizmo {
public:
    CDXGizmo() = default;
    // Gives nothing back: Destroy does (the manager's end calls it for the gizmos it holds).
    ~CDXGizmo() = default;
    CDXGizmo(const CDXGizmo&) = delete;
    CDXGizmo& operator=(const CDXGizmo&) = delete;

    // Keeps mode and kind, copies each vector given into the current and the start value (a null
    // one leaves its value: no move, no turn, scale 1), shows the gizmo and loads its handles.
    void Create(const CVector3* position, const CVector3* rotation, const CVector3* scale, int32_t mode,
                int32_t kind);
    // Kind 0: the two pictures and their parts. Any other: a model information for the handles
    // and the fourteen handle models from the mesh cache. What does not load stays empty.
    void LoadHandles();
    // Gives back each handle model, the model information and both pictures that were made, once.
    void Destroy();

    int32_t m_mode = 0;
    int32_t m_kind = kGizmo2D;
    CVector3 m_position{0.0f, 0.0f, 0.0f};
    CVector3 m_rotation{0.0f, 0.0f, 0.0f};
    CVector3 m_scale{1.0f, 1.0f, 1.0f};
    uint8_t m_visible = 0;
    CVector3 m_workVectors[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    int32_t m_workValues[3] = {};
    CVector3 m_startPosition{0.0f, 0.0f, 0.0f};
    CVector3 m_startRotation{0.0f, 0.0f, 0.0f};
    CVector3 m_startScale{1.0f, 1.0f, 1.0f};
    ModelInstance* m_moveHandles[kGizmoHandleCount] = {};
    ModelInstance* m_scaleHandles[kGizmoHandleCount] = {};
    CModelInfo* m_handleInfo = nullptr;
    CTexture* m_movePicture = nullptr;
    CTexture* m_scalePicture = nullptr;
    CSpriteFrame m_parts[kGizmoPictureParts];

private:
    void LoadPictures();
    void LoadModels();
};
