#pragma once
// The body and identity an entity of a Player or NPC node takes: the body from the source node,
// the placement, names, parents and event actions from the node itself.
class CEntity;
struct LevelNode;

// 0, else the model's bounding radius, else the sprite's: what has no size gets no actor.
float EntitySize(const CEntity& entity);

// The definition's shared instances dropped, then the source's model, sprite (the body's
// sprite flag with it), entity-library sprites when asked and collision model cloned, and its
// model information taken.
void TakeNodeBody(CEntity& entity, const LevelNode& source, bool withLibrarySprites = true);

// The node's position with a zero rotation call, then its rotation stored as it is, and its
// scale.
void PlaceAtNode(CEntity& entity, const LevelNode& node);

// The node's stored active area: its kind, movement, action and trigger system.
void TakeActiveArea(CEntity& entity, const LevelNode& node);

// The upgrade slots and the entity's own owner link point at it, and it takes the node's
// event actions.
void TakeOwnershipAndEvents(CEntity& entity, const LevelNode& node);
