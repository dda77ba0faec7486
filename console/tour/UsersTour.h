#pragma once
// The user area's part of the demo tour: the dialogs that no tree node shows,
// opened over the demo school as a person opens them, pictured and closed.

#include <functional>
#include <string>

class CMainFrame;
class CWnd;

// `grab` saves one picture of a window under a name and counts it.
void TourUsersDialogs(CMainFrame* frame, const std::function<void(CWnd*, const std::string&)>& grab);
