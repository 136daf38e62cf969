#pragma once
// Every pane's record of the controls it keeps, forgotten at once: before a property grid is
// built again and when the editor floor's windows go. The controls belong to the toolkit.
void ForgetPaneRecords();
