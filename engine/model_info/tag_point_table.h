#pragma once
// A model's tag points, made when one is first reached: most stored records have none, and
// the table would be two thirds of a model information, which a project makes thousands of.
#include <memory>

#include "engine/model_info/tag_point.h"

class TagPointTable {
public:
    static constexpr int kCapacity = 16;

    explicit TagPointTable(CModelInfo* owner) : m_owner(owner) {}
    TagPointTable(const TagPointTable&) = delete;
    TagPointTable& operator=(const TagPointTable&) = delete;

    // Tag i below the capacity; the table is made first, every tag owned by the model.
    CTagPoint& operator[](int i) { return Points()[i]; }

    // The source's tags, owned by this model and finding their containers again, since the
    // copy may outlive its source; default tags when the source has made none.
    void CopyFrom(const TagPointTable& source);

private:
    CTagPoint* Points();

    CModelInfo* m_owner;
    std::unique_ptr<CTagPoint[]> m_points;
};
