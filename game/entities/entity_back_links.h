#pragma once
// Which entities may point at an entity, so that its destroy tells only those to forget it, not
// every entity. A link is noted when it is set and stays listed after it is cleared or changed
// (telling a holder that no longer points at the entity costs one test and changes nothing) until
// either side is deleted, which takes it out of the other's lists.
#include <vector>

class CEntity;

class EntityBackLinks {
public:
    EntityBackLinks() = default;
    EntityBackLinks(const EntityBackLinks&) = delete;
    EntityBackLinks& operator=(const EntityBackLinks&) = delete;

    // That holder may point at target; once a pair.
    static void Note(CEntity& holder, CEntity& target);
    // The entities that may point at the one these links belong to.
    const std::vector<CEntity*>& Holders() const { return m_heldBy; }
    // Takes self, whose links these are, out of every list it is in: before it is deleted.
    void Drop(CEntity& self);

private:
    std::vector<CEntity*> m_heldBy;
    std::vector<CEntity*> m_holds;
};
