#pragma once
// The resets of the editor pages that a project load runs before it reads the HUD and the
// front end.
struct EditorPageTable;

// Pages 5, 3, 6, 10, 9 and 8, in that order, those the table holds; page 3 only when the load
// read no project file. The sound and particle pages run their own resets.
void ResetEditorPages(EditorPageTable& pages, bool projectRead);
