#pragma once
// What game objects look up in the current level: its level nodes and its map elements by
// UID, with their kinds. The level map answers for the level it holds.
#include <cstdint>
#include <optional>

class LevelObjectLookup {
public:
    virtual ~LevelObjectLookup() = default;

    // The kind of the level node with the UID; none when the level has no such node.
    virtual std::optional<int32_t> FindLevelNodeKind(int32_t uid) const = 0;
    // The kind of the map element with the UID; none when the level has no such element.
    virtual std::optional<int32_t> FindMapElementKind(int32_t uid) const = 0;
};
