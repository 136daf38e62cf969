#include "app/app_globals.h"

CErrorLog* g_pErrorLog = nullptr;
physics::SDK* PhysicsSDK = nullptr;
physics::Scene* PhysicsScene = nullptr;
