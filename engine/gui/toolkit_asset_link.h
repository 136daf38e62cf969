#pragma once
// What the GUI toolkit asks of the engine above it: the pictures of models and videos for their
// thumbnails, and the models of the gizmo's handles from the mesh cache. The engine implements
// it (CToolkitAssets, engine/toolkit_links/toolkit_assets.h) and points g_pToolkitAssetLink at it while it exists.
#include <cstdint>

class CModelInfo;
class ModelInstance;

class ToolkitAssetLink {
public:
    virtual ~ToolkitAssetLink() = default;

    // Into the bound render target, inside its scene: the model file loaded on its own, lit by
    // one light and seen from above one of its front corners, framed by its bounds for a picture
    // of that width over height. Nothing is drawn when it does not load.
    virtual void DrawModelPicture(const char16_t* fileName, float aspect) = 0;
    // Into the open sprite batch, in the pass of layer 1 in screen space: the frame half-way
    // through the video file, as the one video player places it. Nothing when it does not play.
    virtual void DrawVideoPicture(const char16_t* fileName) = 0;

    // An instance of the model file from the mesh cache under the model id, drawn with the
    // information given; null when the file does not load.
    virtual ModelInstance* TakeModel(const char16_t* fileName, int32_t modelId, CModelInfo* info) = 0;
    // Hands an instance that TakeModel made back to the mesh cache and deletes it.
    virtual void GiveBackModel(ModelInstance* instance) = 0;
};
