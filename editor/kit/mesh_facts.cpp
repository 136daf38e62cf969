/*
 * Writes a model's size and polygon count into a pane's texts. Both Show calls work with a null
 * model, giving zeros and leaving the text's width alone, and a null text is skipped.
 */
#include "editor/kit/mesh_facts.h"

#include "engine/gui/static_text.h"
#include "engine/models/skinned_model.h"
#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/os/text.h"

namespace {

constexpr int32_t kShownWidth = 150;

void Show(CDXStaticText* text, const std::u16string& caption, bool widen) {
    if (!text) return;
    text->SetText(caption.c_str());
    if (widen) text->SetWidth(kShownWidth);
}

}  // namespace

int32_t PolygonCount(const CSkinnedModel& model) {
    // Mesh containers are numbered from 1 in the order they were met.
    const gfx::MeshContainer* first = model.FindMeshContainerByNumber(1);
    // Without a first container, or when it has no mesh, the count stored in the model is used
    // instead.
    if (first && first->mesh) return static_cast<int32_t>(first->mesh->GetNumFaces());
    return model.m_polygonCount;
}

void ShowMeshSize(const std::array<CDXStaticText*, 3>& texts, const CSkinnedModel* model) {
    const char16_t* formats[] = {u"X: %.2f", u"Y: %.2f", u"Z: %.2f"};
    const char16_t* empty[] = {u"X: 0", u"Y: 0", u"Z: 0"};
    for (int axis = 0; axis < 3; ++axis) {
        if (!model) {
            Show(texts[axis], empty[axis], false);
            continue;
        }
        // The size is the bounding box's extent along each axis: from -1.5 to 2 in x shows "X:
        // 3.50".
        const CVector3 extent = model->m_boundingBoxMax - model->m_boundingBoxMin;
        const float components[] = {extent.x, extent.y, extent.z};
        Show(texts[axis], os::FormatWide(formats[axis], static_cast<double>(components[axis])), true);
    }
}

// The count is returned even when there is no text to show it in.
int32_t ShowPolygonCount(CDXStaticText* text, const CSkinnedModel* model) {
    const int32_t polygons = model ? PolygonCount(*model) : 0;
    Show(text, os::FormatWide(u"%d Polygons", polygons), model != nullptr);
    return polygons;
}
