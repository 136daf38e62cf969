#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"

CDXGUIManager* g_pDXGUIManager = nullptr;
uint8_t ShowAnglesInDegrees = 1;
ToolkitAssetLink* g_pToolkitAssetLink = nullptr;
