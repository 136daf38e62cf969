/*
 * Turns a collision group number into the name shown for it, with a fallback for numbers outside
 * the table.
 */
#include "editor/panes/collision_group_rows.h"

namespace {

// The position in the table is the group number, so the order must stay: Custom n sits at 7 + n
// and Upgrade n at 27 + n, which puts Upgrade 24 at 51, the last entry. A missing name would leave
// a null pointer at the end.
constexpr const char16_t* CollisionGroupNames[kCollisionGroupCount] = {
    u"All",        u"Player",     u"NPC",        u"Object",     u"Scenery",    u"Bullet",     u"Player Bullet",
    u"NPC Bullet", u"Custom 1",   u"Custom 2",   u"Custom 3",   u"Custom 4",   u"Custom 5",   u"Custom 6",
    u"Custom 7",   u"Custom 8",   u"Custom 9",   u"Custom 10",  u"Custom 11",  u"Custom 12",  u"Custom 13",
    u"Custom 14",  u"Custom 15",  u"Custom 16",  u"Custom 17",  u"Custom 18",  u"Custom 19",  u"Custom 20",
    u"Upgrade 1",  u"Upgrade 2",  u"Upgrade 3",  u"Upgrade 4",  u"Upgrade 5",  u"Upgrade 6",  u"Upgrade 7",
    u"Upgrade 8",  u"Upgrade 9",  u"Upgrade 10", u"Upgrade 11", u"Upgrade 12", u"Upgrade 13", u"Upgrade 14",
    u"Upgrade 15", u"Upgrade 16", u"Upgrade 17", u"Upgrade 18", u"Upgrade 19", u"Upgrade 20", u"Upgrade 21",
    u"Upgrade 22", u"Upgrade 23", u"Upgrade 24",
};

}  // namespace

const char16_t* CollisionGroupName(int32_t group) {
    return group >= 0 && group < kCollisionGroupCount ? CollisionGroupNames[group] : u"None";
}
