#pragma once
// The engine's models and videos as the GUI toolkit asks for them (ToolkitAssetLink): the
// thumbnail pictures of model and video files, and the gizmo's handle models.
#include "engine/gui/toolkit_asset_link.h"

class CToolkitAssets final : public ToolkitAssetLink {
public:
    // Sets the fixed-function material, ambient light and light 0 of the picture, loads the model
    // with a model information of its own (the default effect, its parameters set up
    // automatically), places it at the origin, points the camera and the projection at its
    // bounds and draws it; the camera and projection stay as set.
    void DrawModelPicture(const char16_t* fileName, float aspect) override;
    // The one video player opened, sought to the middle frame, given up to about 310 ms to
    // decode it, drawn and closed.
    void DrawVideoPicture(const char16_t* fileName) override;
    ModelInstance* TakeModel(const char16_t* fileName, int32_t modelId, CModelInfo* info) override;
    void GiveBackModel(ModelInstance* instance) override;
};
