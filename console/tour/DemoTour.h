#pragma once
// The demo's tour: once the administrator is logged on and the tree is loaded,
// every node of the tree is selected in turn and the main window saved as one
// picture per node, named after it; then the console closes. Runs only when
// ROOK_TOUR_DIR names a folder (scripts/demo --tour DIR).

#include <string>

class CMainFrame;

// Starts the tour's watch when ROOK_TOUR_DIR is set; FALSE otherwise.
bool StartDemoTour(CMainFrame* frame);
// When ROOK_MENUS_FILE names a file (scripts/demo --menus FILE): once logged
// on, writes every menu item the administrator can see into it, one line each
// (path, id, text, 1/0 enabled, tab-separated), then closes the console.
bool StartMenuListing(CMainFrame* frame);

// The picture's file name for the node at a position of the tour: its number
// and its text, with characters that a file name cannot hold replaced.
std::string TourFileName(int index, const std::string& nodeText);
