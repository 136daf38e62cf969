#pragma once
// The gizmo's fourteen handle models: arrows along each axis for moving, boxes on the axes for
// scaling, plates between two axes and a cube at the centre for all three, each in one colour.
#include <string>
#include <vector>

#include "tests/support/x_file_writer.h"

namespace gizmo {

struct HandleModel {
    std::string fileName;  // in the program folder's "models/GUI" folder
    testsupport::XScene scene;
};

std::vector<HandleModel> HandleModels();

}  // namespace gizmo
