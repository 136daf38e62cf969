#pragma once
// The mesh cache every model comes from, and what the models read of the pass being drawn.
#include <vector>

#include "engine/models/model_render_state.h"
#include "platform/gfx/math/math_matrix.h"

class CMeshCache;

// Made by the base game's initialise; released and deleted by its shutdown.
extern CMeshCache* g_pMeshCache;
// The bone matrices of the skinned meshes, shared by every instance and as long as the
// largest bone count met; freed when the mesh cache releases everything.
extern std::vector<gfx::Matrix> g_SkinningPalette;

// The pass being drawn, as the model instances read it.
extern CModelRenderState g_ModelRenderState;

// Every global above back to its first value; pointers become null without deleting what they
// point to, tables held by value are emptied.
void ResetModelsGlobals();
