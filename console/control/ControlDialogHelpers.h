#pragma once
// The small helpers the dialogs of client control share: messages, the
// OK step of the editors that stay open, enabling, focus and dates.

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

namespace control_dialogs {

void Info(const std::string& text);

// The OK step of the editors that stay open for the next record: the input
// was applied (or `why` tells why not); a change closes the dialog, a new
// record is stored. TRUE when it was stored and the dialog gets ready for the
// next one.
bool StoredForNext(CDialog* dlg, bool applied, const std::string& why, BOOL create, const char* failText,
                   const std::function<int(std::string*)>& store, const std::function<void()>& onStored);

void Enable(CWnd* dlg, int id, bool on);

void FocusOn(CWnd* dlg, int id);

LONG Today();

void SetDate(CWnd* dlg, int id, LONG d);

LONG GetDate(CWnd* dlg, int id);

ComboFill Entries(const std::vector<std::pair<std::string, LONG>>& entries, LONG current);

}  // namespace control_dialogs
