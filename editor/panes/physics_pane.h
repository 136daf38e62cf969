#pragma once
// The controls of the physics pane that a later step of the editor uses; the toolkit owns them.
#include <array>

#include "editor/kit/pane_record.h"

class CDXCheckBox;
class CDXSpinBox;
class CShaderEditor;
class PaneEditor;

struct PhysicsPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXCheckBox* physicsEnabled = nullptr;
    CDXCheckBox* physics2D = nullptr;
    CDXSpinBox* mass = nullptr;
    CDXSpinBox* density = nullptr;
    CDXSpinBox* restitution = nullptr;
    CDXSpinBox* staticFriction = nullptr;
    CDXSpinBox* dynamicFriction = nullptr;
    CDXSpinBox* linearDamping = nullptr;
    CDXSpinBox* angularDamping = nullptr;
    std::array<CDXSpinBox*, 3> defaultForce{};
    std::array<CDXSpinBox*, 5> thrustForces{};
};

// The physics pane's record, which the pane fills and the editor's top forgets.
inline PhysicsPaneVariables& PhysicsPaneRecord() { return KeptPaneRecord<PhysicsPaneVariables>(); }

// The entity editor's physics page of the edited model information.
void BuildPhysicsPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst);
