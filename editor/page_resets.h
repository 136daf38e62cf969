#pragma once
// What a project load asks of the editor pages: their resets before it reads the HUD and the
// front end, and the front-end editor's page list once the front end is read.
struct EditorPageTable;

// Pages 5, 3, 6, 10, 9 and 8, in that order, those the table holds; page 3 only when the load
// read no project file. The pages of the editor's own kinds run their own resets.
void ResetEditorPages(EditorPageTable& pages, bool projectRead);
// Nothing when the table holds no front-end editor.
void RefreshFrontEndPageList(EditorPageTable& pages);
