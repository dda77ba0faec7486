#include "console/users/SettingDialogSupport.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

namespace setting_dialogs {

CComboBox* Combo(CDialog& dlg, int id) {
  return static_cast<CComboBox*>(dlg.GetDlgItem(id));
}

int Data(CDialog& dlg, int id) {
  CComboBox* c = Combo(dlg, id);
  return c->GetCurSel() < 0 ? 0 : static_cast<int>(c->GetItemData(c->GetCurSel()));
}

// Groups of a kind into one combo, the current group selected.
void FillGroups(CComboBox* combo, const CRookUser* user, int kindBits, int currentGroup) {
  if (!user)
    return;
  for (const USERCLASS& c : user->Classes()) {
    if (c.type != USERCLASS_GROUP || !(c.kind & kindBits))
      continue;
    const int i = combo->AddString(GbkFieldToUtf8(c.name));
    combo->SetItemData(i, static_cast<DWORD_PTR>(c.id));
    if (c.id == currentGroup)
      combo->SetCurSel(i);
  }
  if (combo->GetCurSel() < 0 && combo->GetCount() > 0)
    combo->SetCurSel(0);
}

void FillClasses(CComboBox* combo, const CRookUser* user, int groupId, int kindBits) {
  combo->ResetContent();
  if (user)
    for (const USERCLASS& c : user->Classes())
      if (c.type == USERCLASS_CLASS && c.parentId == groupId && (c.kind & kindBits))
        combo->SetItemData(combo->AddString(GbkFieldToUtf8(c.name)), static_cast<DWORD_PTR>(c.id));
  if (combo->GetCount() > 0)
    combo->SetCurSel(0);
}

}  // namespace setting_dialogs
