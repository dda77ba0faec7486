/*
 * Small helpers shared by the account dialogs: showing a message, filling the target list, reading
 * a number, trimming text and filling the identity combo. They keep no state of their own and work
 * on the controls or text passed in.
 */
#include "console/users/AccountDialogSupport.h"

#include "console/users/KelIdent.h"
#include "console/users/KindManager.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/AfxNotify.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>

namespace account_dialogs {

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void FillTargets(CDialog& dlg, const std::vector<std::string>& targets) {
  auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_TARGETS));
  for (const std::string& t : targets)
    list->AddString(t);
}

// A whole number typed into an edit; FALSE for an empty or non-numeric text.
bool ReadNumber(const CWnd& dlg, int id, long long* value) {
  const std::string text = dlg.GetDlgItemText(id);
  // Twelve digits at most fit easily in a long long, so the loop cannot overflow. Signs, spaces
  // and decimal points are refused, and the output stays untouched on failure.
  if (text.empty() || text.size() > 12)
    return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

std::string Trimmed(const std::string& text) {
  const std::size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos)
    return "";
  const std::size_t e = text.find_last_not_of(" \t");
  // Both ends are inclusive, hence the + 1: " 12\t" has b = 1 and e = 2, giving two characters.
  return text.substr(b, e - b + 1);
}

}  // namespace account_dialogs

void FillIdentityCombo(CComboBox* combo, int id) {
  int selected = 0;
  // ComboItems runs once, before the first pass, and also sets the index to select, which is
  // applied only after the combo is filled.
  for (const auto& [name, code] : CKelIdent::Instance().ComboItems(false, id, &selected)) {
    const int i = combo->AddString(name);
    combo->SetItemData(i, static_cast<DWORD_PTR>(code));
  }
  if (combo->GetCount() > 0)
    combo->SetCurSel(selected);
}
