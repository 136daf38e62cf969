#pragma once
// The map element the level editor has selected, and its object of one kind; null when the
// index names no element of the list or the element holds no such object.
#include "flow/level/new_level_editor.h"

inline SPHEREELEMENT* SelectedElement(CNewLevelEditor& levels) {
    return levels.GetSphere(levels.GetSelectedMapElementIndex());
}

template <typename System>
System* SelectedSystem(CNewLevelEditor& levels) {
    SPHEREELEMENT* element = SelectedElement(levels);
    return element ? dynamic_cast<System*>(element->system) : nullptr;
}
