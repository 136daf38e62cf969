#pragma once
// A spline in every respect of data and drawing that a level map keeps no points of: its
// record is empty, so after a load it holds none until code fills it.
#include "game/systems/spline.h"

class Line : public Spline {
public:
    Line() = default;

    // Write and read nothing.
    bool Save(CBinaryWriter& file) const override;
    bool Load(CBinaryReader& file) override;
};
