#include "app/core/core_globals.h"

CErrorLog* g_pErrorLog = nullptr;
