#pragma once
// Message boxes shown by the desktop over the main window, while it can show them.
namespace framework::detail {

// Only on a desktop driver; elsewhere boxes keep going to standard error.
void RouteMessageBoxesToWindow();
// Back to standard error, when they were routed.
void UnrouteMessageBoxes();

}  // namespace framework::detail
