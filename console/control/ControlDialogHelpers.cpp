#include "console/control/ControlDialogHelpers.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogs.h"
#include "console/control/FormatDisk.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace control_dialogs {

void Info(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The OK step of the editors that stay open for the next record: the input
// was applied (or `why` tells why not); a change closes the dialog, a new
// record is stored. TRUE when it was stored and the dialog gets ready for the
// next one.
bool StoredForNext(CDialog* dlg, bool applied, const std::string& why, BOOL create, const char* failText,
                   const std::function<int(std::string*)>& store, const std::function<void()>& onStored) {
  if (!applied) {
    Info(why);
    return false;
  }
  if (!create) {
    dlg->EndDialog(IDOK);
    return false;
  }
  std::string message;
  if (store(&message) != 0) {
    Info(failText + (message.empty() ? std::string() : "\n" + message));
    return false;
  }
  if (onStored)
    onStored();
  return true;
}

void Enable(CWnd* dlg, int id, bool on) {
  if (CWnd* w = dlg->GetDlgItem(id))
    w->EnableWindow(on ? TRUE : FALSE);
}

void FocusOn(CWnd* dlg, int id) {
  if (CWnd* w = dlg->GetDlgItem(id))
    w->SetFocus();
}

LONG Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

void SetDate(CWnd* dlg, int id, LONG d) {
  auto* picker = static_cast<CDateTimeCtrl*>(dlg->GetDlgItem(id));
  if (!picker)
    return;
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(d / 10000);
  st.wMonth = static_cast<WORD>(d / 100 % 100);
  st.wDay = static_cast<WORD>(d % 100);
  picker->SetTime(&st);
}

LONG GetDate(CWnd* dlg, int id) {
  auto* picker = static_cast<CDateTimeCtrl*>(dlg->GetDlgItem(id));
  SYSTEMTIME st{};
  if (!picker || picker->GetTime(&st) != 0)
    return Today();
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

ComboFill Entries(const std::vector<std::pair<std::string, LONG>>& entries, LONG current) {
  ComboFill f;
  f.entries = entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].second == current)
      f.selected = static_cast<int>(i);
  return f;
}

}  // namespace control_dialogs
