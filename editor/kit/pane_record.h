#pragma once
// Where a pane keeps the record of its controls: one for the whole run, made on first use and
// never destroyed, since no global may run a destructor at exit. The record belongs to its
// pane; the editor's top forgets them all.
template <typename Record>
Record& KeptPaneRecord() {
    static auto* record = new Record;
    return *record;
}
