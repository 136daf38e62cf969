#pragma once
// The runs of rows the level nodes' panes share: the clone header, the name, the library
// instance, the team, the weapon slots, the transform, the parent and the visibility rows.
// Each starts at the cursor of the rows it is given and leaves the cursor on its last row
// (the weapon slots leave it where the pane's next step counts from); the pane steps between
// runs. Every control may be missing (a full table), and a run goes on without it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/kit/node_pane_controls.h"
#include "editor/kit/pane_rows.h"

class CDXButton;
class CLevelMap;
class CModelInfo;
class CDXTextBox;
class CDXListBox;
class CDXStaticText;
struct LevelNode;

// A name from stored data, which need not be terminated within its field: at most capacity
// units; empty for null.
std::u16string BoundedName(const char16_t* name, size_t capacity);

// A label w x 16 at x0 + x, white unless given; helpGroup null for none.
CDXStaticText* LabelAt(PaneRows& rows, int32_t x, int32_t w, const char16_t* text, const char16_t* helpGroup,
                       GuiColour colour = kPaneColour);
// A value text w x 16 (its text's width when narrower) at x0 + x, the value column unless given;
// yellow in the small glyphs unless given.
CDXStaticText* ValueAt(PaneRows& rows, int32_t w, const char16_t* text, GuiColour textColour = kValueTextColour,
                       int32_t style = 0, int32_t x = PaneRows::kValueX);
// A list 18 high at the value column.
CDXListBox* ListAt(PaneRows& rows, int32_t w, int32_t visibleRows);
// A row's value text with the delete button beside it, which a row without a value lacks.
struct NamedValue {
    CDXStaticText* text;
    CDXButton* deleteButton;
};
// A tag row's text: the name of that tag point of the model information with its delete button,
// or "No Tag Selected" alone.
NamedValue TagValue(PaneRows& rows, CModelInfo* modelInfo, int32_t tag);

// A picture button 18 x 18 at x0 + x.
CDXButton* SmallPictureButton(PaneRows& rows, int32_t x, const char16_t* caption, int32_t picture);
// A text box 120 x 20 at the value column.
CDXTextBox* NarrowTextBox(PaneRows& rows, const char16_t* text);

// The grey "Clone of ..." line when the clone's source is a node of the level; the cursor
// moves 30 down either way, to the name row.
void AddCloneHeader(PaneRows& rows, CLevelMap* level, const LevelNode& node);
// "Name" and a 120-wide text box.
CDXTextBox* AddNameRow(PaneRows& rows, const LevelNode& node);
// "Entity" with the template's name and its go-to and break-link buttons; the label carries
// the help group given (null for none).
LibraryRowControls AddLibraryRow(PaneRows& rows, const LevelNode& node, const char16_t* labelHelpGroup);
// "Team", the six teams, the node's selected by position; the label carries the rows' group.
CDXListBox* AddTeamRow(PaneRows& rows, const LevelNode& node);

// What tells the node kinds' weapon slots apart: the help groups of their labels (null for
// none), two labels, the fire list's visible rows and whether a clone shows "Fire From Tag".
struct WeaponSlotStyle {
    const char16_t* fireButtonHelp;
    const char16_t* definitionHelp;
    const char16_t* attachHelp;
    const char16_t* targetLabel;
    const char16_t* targetHelp;
    const char16_t* fireFromHelp;
    const char16_t* enabledLabel;
    const char16_t* enabledHelp;
    int32_t fireListRows;
    bool fireFromTagForClones;
};
inline constexpr WeaponSlotStyle kNPCWeaponSlots{nullptr,          u"NPC", u"NPC", u"Target Entity", u"NPC",
                                                 u"NPC",           u"Weapon Enabled", u"NPC", 6, false};
inline constexpr WeaponSlotStyle kPlayerWeaponSlots{u"Player", u"Player", nullptr, u"Entity", nullptr,
                                                    u"Player", u"Enabled", nullptr, 6, true};

// Slot after slot up to the first empty one, which gets "Add Weapon" in its place; the cursor
// ends 20 below "Add Weapon", or 30 below the eighth slot's enabled row.
WeaponRowsControls AddWeaponSlotRows(PaneRows& rows, CLevelMap* level, const LevelNode& node, bool clone,
                                     const WeaponSlotStyle& style);

// "Position" X, Y, Z; for a clone or a library instance also "Rotation" and "Scale": three
// rows each with a model, the roll and two scale rows for a sprite node.
TransformControls AddTransformRows(PaneRows& rows, const LevelNode& node, bool showRotationAndScale);

// "Parent Entity", its "Tag" and the three "Use ..." flags; the labels but "Tag" carry the
// help group given.
ParentControls AddParentRows(PaneRows& rows, CLevelMap* level, const LevelNode& node, const char16_t* helpGroup);

// "Hidden" and "Enabled"; the labels carry the help group given.
VisibilityControls AddVisibilityRows(PaneRows& rows, const LevelNode& node, const char16_t* helpGroup);
