/*
 * Gives the fee dialogs one message box and one strict reader for whole numbers.
 */
#include "console/users/FeeDialogSupport.h"

#include "COMMON/KelError.h"
#include "console/users/AccountDialogs.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace fee_dialogs {

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// A whole number from an edit within [lo, hi]; FALSE otherwise.
bool ReadInt(const CWnd& dlg, int id, long long lo, long long hi, long long* value) {
  const std::string text = dlg.GetDlgItemText(id);
  // At most 12 digits are accepted, so the sum below cannot overflow a long long.
  if (text.empty() || text.size() > 12)
    return false;
  long long v = 0;
  for (char c : text) {
    // Signs, blanks and decimal points are refused, while leading zeros pass: 007 gives 7.
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi)
    return false;
  *value = v;
  return true;
}

}  // namespace fee_dialogs
