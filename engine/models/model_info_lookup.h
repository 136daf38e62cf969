#pragma once
// Finds a model information by its id for the shell's model code; whoever makes the model
// information's manager registers the lookup here.
#include <cstdint>
#include <functional>

class CModelInfo;

using ModelInfoLookup = std::function<CModelInfo*(int32_t id)>;

// An empty function takes the lookup away.
void SetModelInfoLookup(ModelInfoLookup lookup);
// Null while no lookup is registered, and when no model information has the id.
CModelInfo* FindModelInfoById(int32_t id);
