#pragma once
// The edits an editor page recorded, which the page owns; a project load deletes them.
#include "engine/pointer_table.h"

class PageEdit {
public:
    virtual ~PageEdit() = default;
};

struct EditHistory {
    EditHistory() = default;
    ~EditHistory() { Clear(); }
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    void Clear() { DeletePointerTable(entries, count); }

    PageEdit* entries[kPointerTableSlots] = {};
    int count = 0;
};
