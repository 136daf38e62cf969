#pragma once
// What the Player, NPC and NPC Generator nodes share while a level is prepared: the body a
// shield, weapon definition or bullet definition takes from its entity-library template, and
// the weapons of a node's eight weapon slots.
#include <cstdint>

class CEntity;
class WeaponDef;
struct LevelNode;

// Who carries the weapons: the definitions' assets and the tag points differ by it.
enum class WeaponCarrier { Player, NPC, GeneratorTemplate };

// A shield entity's model information, model, sprite and collision model from the template of
// its definition.
void TakeShieldTemplateAssets(CEntity& shield, int32_t templateId);

// The weapons of the slots of the node that holds them (the source node, or a generator's own
// node) made in the carrier, with their definitions' assets; they take the level and Enabled
// values of the node being built.
void CreateNodeWeapons(CEntity& carrier, const LevelNode& slots, const LevelNode& node, WeaponCarrier kind);
