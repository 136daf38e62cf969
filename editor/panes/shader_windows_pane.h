#pragma once
// The controls of the shader windows pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_record.h"

class CShaderEditor;
class PaneEditor;

struct ShaderWindowsPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};

// The shader windows pane's record, which the pane fills and the editor's top forgets.
inline ShaderWindowsPaneVariables& ShaderWindowsPaneRecord() { return KeptPaneRecord<ShaderWindowsPaneVariables>(); }

// The entity editor's windows of the edited entity (CShaderEditor's Edited* fields). Every
// caller passes rebuildOthers true.
void BuildShaderWindows(PaneEditor& editor, CShaderEditor& entity, bool rebuildOthers);
