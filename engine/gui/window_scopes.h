#pragma once
// What a window remembers of the collapsible sections laid out in it: the open state of
// each section id, and while a pane is being built, the closed sections it is inside.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

class CDXAdvancedScope;

struct ScopeKindLayout {
    std::map<int32_t, bool> openStates;
    // Closed sections of the kind being laid out.
    int32_t depth = 0;
    // The y cursor at the start of each closed section, innermost last.
    std::vector<int32_t> savedY;
};

struct WindowScopes {
    ScopeKindLayout advanced;
    ScopeKindLayout accordion;
    // The closed advanced sections being laid out; the last owns each new control.
    std::deque<CDXAdvancedScope*> closedAdvanced;
};
