#pragma once
// The node's own model, collision model and sprite, made when the map is read.
#include <cstdint>

struct LevelNode;

// The body a node record names: a sprite of the level's sprite group, or the model of a
// model information.
struct NodeBody {
    int32_t spriteId = -1;  // -1: the body is a model
    int32_t modelInfoId = -1;
};

// A clone gets no instances of its own; it is drawn with its source's.
void BuildNodeInstances(LevelNode& node, const NodeBody& body);
