#include "app/app_globals.h"

CErrorLog* g_pErrorLog = nullptr;
