/*
 * Keeps the links between entities listed on both sides: Note enters a pair and Drop removes one
 * entity from its partners' lists.
 */
#include "game/entities/entity_back_links.h"

#include <algorithm>

#include "game/entities/entity.h"
#include "game/entities/entity_link.h"

void EntityBackLinks::Note(CEntity& holder, CEntity& target) {
    if (&holder == &target) return;
    std::vector<CEntity*>& holds = holder.BackLinks().m_holds;
    // Looking on one side is enough, since a pair is entered in both lists together.
    if (std::find(holds.begin(), holds.end(), &target) != holds.end()) return;
    holds.push_back(&target);
    target.BackLinks().m_heldBy.push_back(&holder);
}

void EntityBackLinks::Drop(CEntity& self) {
    const auto forget = [&self](std::vector<CEntity*>& list) {
        const auto found = std::find(list.begin(), list.end(), &self);
        if (found == list.end()) return;
        *found = list.back();
        // The order of a list carries no meaning, so the last entry fills the gap.
        list.pop_back();
    };
    // A target lists self among its holders, and a holder lists self among its targets.
    for (CEntity* target : m_holds) forget(target->BackLinks().m_heldBy);
    for (CEntity* holder : m_heldBy) forget(holder->BackLinks().m_holds);
    m_holds.clear();
    m_heldBy.clear();
}

void NoteEntityLink(CEntity& holder, CEntity* target) {
    if (target) EntityBackLinks::Note(holder, *target);
}
