#pragma once
// The size and polygon count of a model instance as the model and collision panes show them.
#include <array>
#include <cstdint>

class CDXStaticText;
class CSkinnedModel;

// The faces of the first mesh of the instance's model file when it is loaded, else the count the
// instance recorded when it was made.
int32_t PolygonCount(const CSkinnedModel& model);
// "X: %.2f", "Y: %.2f", "Z: %.2f" of the bounding box's extents, each text widened to 150; for
// no model "X: 0", "Y: 0", "Z: 0". Null texts are passed over.
void ShowMeshSize(const std::array<CDXStaticText*, 3>& texts, const CSkinnedModel* model);
// "%d Polygons" of PolygonCount, widened to 150; for no model "0 Polygons". The count shown.
int32_t ShowPolygonCount(CDXStaticText* text, const CSkinnedModel* model);
