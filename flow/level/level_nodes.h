#pragma once
// The runtime objects of a level's Player, NPC and NPC Generator nodes: a player with its shield
// and weapons, an NPC with its movement program, formation slot and weapons, and a generator
// with the template NPC it clones during play. The source is the node the body comes from.
#include <vector>

class CNewLevelEditor;
class CSystem;
class LevelEntityList;
struct LevelNode;

// Nothing when the source has no model information. The map elements give the path spline.
void CreatePlayerNode(LevelNode& node, const LevelNode& source, CNewLevelEditor& elements, LevelEntityList& entities);
void CreateNPCNode(LevelNode& node, const LevelNode& source, LevelEntityList& entities);
// Everything from the node itself; the generator joins the level's systems.
void CreateNPCGeneratorNode(LevelNode& node, std::vector<CSystem*>& systems);
