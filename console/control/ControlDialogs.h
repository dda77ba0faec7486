#pragma once
// The combo fills the dialogs of client control share. Every editor and
// dialog of the area (the libraries, the information push, the users'
// messages, the format-disk choice) has its own files: thin views over the
// area's core that read their controls into an input record and let the
// core's rules fill it.

#include "console/control/CtrlLibManager.h"
#include "console/control/NewsManager.h"
#include "console/framework/IconList.h"
#include "console/framework/KelListCtrl.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Fills a combo box from a core combo fill.
void FillCombo(CWnd* dlg, int id, const ComboFill& fill);
LONG ComboData(CWnd* dlg, int id);
