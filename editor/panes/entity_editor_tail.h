#pragma once
// What every level node's pane ends with: the effects page of the node, and, for a node that
// is no clone, the entity editor's pages pointed at the node's model, collision model and
// sprite, then the actions page.
#include <initializer_list>

#include "game/level/level_node.h"

class CNewLevelEditor;
class CShaderEditor;
class PaneEditor;

// The entity editor's asset pages, in the order a node kind builds them.
enum class EntityPage { Model, Sprite, Material, Collision, Physics, Tag };

// The effects page of the node. Built with the tail (skipEntityTail false), or when nothing is
// edited yet, the edited model and its information become the node's first.
void BuildNodeEffectsPane(PaneEditor& editor, CNewLevelEditor& levels, const LevelNode& node, bool skipEntityTail);

// The entity editor's pages of the node, in the order given (none for a library instance), and
// the actions page. afterPointing, when given, runs once the edited fields show the node. The
// sprite the sprite page leaves goes back to the node; the edited model, its information and
// the sprite are then null again.
void RunEntityEditorTail(PaneEditor& editor, CNewLevelEditor& levels, LevelNode& node,
                         std::initializer_list<EntityPage> pages,
                         void (*afterPointing)(CShaderEditor& entity, const LevelNode& node) = nullptr);
