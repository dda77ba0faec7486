#pragma once
// The demo tour's query screens: each query run as a person runs it (its
// condition dialog confirmed as it opens, on a day of the demo term), the
// result list saved as a picture and, for some, the printout as a PDF beside
// the pictures (scripts/demo turns its first page into a picture too).

#include <string>

class CMainFrame;

void TourQueries(CMainFrame* frame, const std::string& folder, int* visited, int* saved);
// The utilisation chart of the community reading room on the known day.
void TourRoomUseChart(CMainFrame* frame, const std::string& folder, int* visited, int* saved);
