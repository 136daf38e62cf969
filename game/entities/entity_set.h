#pragma once
// A set of entities to test pointers against, such as those being destroyed at once: each holder
// of a pointer looks its links up once, so a level torn down in one pass asks every survivor once,
// not once for every entity that goes.
#include <algorithm>
#include <utility>
#include <vector>

class CEntity;

class EntitySet {
public:
    explicit EntitySet(const CEntity* one) : m_sorted{one} {}
    explicit EntitySet(std::vector<const CEntity*> many) : m_sorted(std::move(many)) {
        std::sort(m_sorted.begin(), m_sorted.end());
    }

    // Never true for null, so an empty link is never taken for a member.
    bool Contains(const CEntity* entity) const {
        return entity && std::binary_search(m_sorted.begin(), m_sorted.end(), entity);
    }

private:
    std::vector<const CEntity*> m_sorted;
};
