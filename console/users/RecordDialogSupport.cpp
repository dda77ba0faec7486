#include "console/users/RecordDialogSupport.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <cstdlib>

namespace record_dialogs {

std::function<std::time_t()>& ViolationClock() {
  static std::function<std::time_t()> clock;
  return clock;
}

std::function<std::time_t()>& CheckClock() {
  static std::function<std::time_t()> clock;
  return clock;
}

std::time_t Now(const std::function<std::time_t()>& clock) {
  return clock ? clock() : std::time(nullptr);
}

CListCtrl* List(CDialog& dlg, int id) {
  return static_cast<CListCtrl*>(dlg.GetDlgItem(id));
}

}  // namespace record_dialogs
