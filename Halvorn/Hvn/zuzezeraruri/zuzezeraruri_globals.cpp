#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"

CDXGUIManager* g_pDXGUIManager = nullptr;
ToolkitAssetLink* g_pToolkitAssetLink = nullptr;
