#pragma once
// The chooser popup of a property: a grid of groups, each an object kind (a system type, an
// entity kind or the variable list) whose header opens into the names of that object's
// properties. Its opener makes the grid, its header rows and the groups; the popup keeps the
// groups' rows, and the property the user confirms becomes its choice.
#include <array>
#include <cstdint>

class CDXControl;
class CDXGrid;
class CEntity;
class CSystem;

class CPopupSelector {
public:
    static constexpr int kGroupCount = 32;
    // Property indexes and variable ids below this can be chosen; header values lie above.
    static constexpr int32_t kChoosableValues = 32;

    struct Group {
        int32_t type = 0;
        // The cell value of the group's header row.
        int32_t headerValue = 0;
        // The rows listed under the header; 0 while collapsed.
        int32_t rowCount = 0;
        int32_t openerData = 0;
    };

    // Each frame in editor mode: a confirmed property becomes the choice, a clicked header
    // opens its group (closing the others), and a hidden or cancelled window, or a hidden
    // owner, closes the popup.
    void Update();
    void Shutdown() { Close(); }
    void Close();

    // The first group with that header value; -1 when none.
    int32_t FindGroup(int32_t headerValue) const;
    // Lists the group's properties below its header (the last group when none has it).
    void FillGroup(int32_t headerValue);
    void CollapseGroups();
    // Each lists the object's properties from *row on; a temporary object goes afterwards.
    void ListEntityProperties(CEntity* entity, int32_t* row, int32_t group, bool destroyAfter);
    void ListSystemProperties(CSystem* system, int32_t* row, int32_t group, bool deleteAfter);
    void ListVariables(int32_t* row, int32_t group);

    CDXGrid* grid = nullptr;
    int32_t openerWord = 0;
    int32_t openerValue = -1;
    int32_t expandedHeader = -1;
    int32_t choice = -1;
    int32_t openerCount = 0;
    CDXControl* owner = nullptr;
    std::array<Group, kGroupCount> groups{};

private:
    void RemoveGrid();
    void ListGroup(int32_t type, int32_t* row, int32_t group);
    // Inserts the rows and writes each named property; count rows in all.
    template <typename NameOf>
    void WriteRows(int32_t* row, int32_t group, int32_t count, NameOf nameOf);
};
