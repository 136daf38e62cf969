#pragma once
// The GUI toolkit's globals.

class CDXGUIManager;
class ToolkitAssetLink;

// Made by the entry point before anything else and deleted after everything else.
extern CDXGUIManager* g_pDXGUIManager;
// The engine's models and videos for the toolkit, set by the entry point; null without them.
extern ToolkitAssetLink* g_pToolkitAssetLink;
