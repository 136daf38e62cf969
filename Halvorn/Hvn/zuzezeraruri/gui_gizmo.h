#pragma once
// What the GUI manager asks of the editor's gizmo. SEAM: the gizmo with its vectors, mode,
// meshes, textures and eleven sprite frames derives from this.
class CDXGizmo {
public:
    // Its sprite frames go with it.
    virtual ~CDXGizmo() = default;
    virtual void ReleaseMeshesAndTextures() = 0;
};
