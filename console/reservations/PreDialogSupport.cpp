/*
 * Gives the reservation dialogs their common steps: number fields, a list put in place of a
 * placeholder, and the filled option combos. The option combos carry ids as item data, while the
 * end handling is preselected by row.
 */
#include "console/reservations/PreDialogSupport.h"

#include "console/core/FrameHost.h"
#include "console/framework/Formatting.h"
#include "console/framework/ListSort.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PreEditModel.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/res/ReservationsResource.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace pre_dialogs {

int IntOf(const std::string& text) {
  return std::atoi(text.c_str());
}

// The report list made in place of the template's placeholder control.
CListCtrl* MakeList(CDialog* dlg, int id, DWORD style) {
  // The local object only makes the replacement; the list handed back is looked up by id, and the
  // cast gives null if that control is no CListCtrl.
  CListCtrl maker;
  maker.CreateInPlace(dlg, id, style);
  return dynamic_cast<CListCtrl*>(dlg->GetDlgItem(id));
}

std::string Two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

// The end handling "预约结束处理方式" (item data 1, 4, 2), PREENDMODE chosen.
void FillEndHandling(CComboBox* end) {
  end->SetItemData(end->AddString(""), 1);
  end->SetItemData(end->AddString("强制关机"), 4);
  end->SetItemData(end->AddString("强制重启"), 2);
  // PREENDMODE is a row index, not the item data: 2 selects the restart row, and a value outside 0
  // to 2 selects row 1.
  const int mode = GetFrameHost()->ReadIniInt("OPTION", "PREENDMODE", 1);
  end->SetCurSel(mode >= 0 && mode < 3 ? mode : 1);
}

// The internet-management (1027) and program-control (1028) options, ids 4
// and 0 chosen, each enabled by its feature bit of the system-mode word.
void FillOptionCombos(CDialog* dlg, CPrecontractManager* mgr) {
  const DWORD mode = GetFrameHost()->GetSystemModeWord();
  for (const auto& [id, type, enabled, preset] :
       {std::tuple<int, int, bool, int>{1027, PRE_OPTION_INTERNET, CPreEditModel::InternetOptionsEnabled(mode), 4},
        std::tuple<int, int, bool, int>{1028, PRE_OPTION_PROGRAM, CPreEditModel::ProgramOptionsEnabled(mode), 0}}) {
    auto* c = static_cast<CComboBox*>(dlg->GetDlgItem(id));
    c->SetItemData(c->AddString(""), 0);
    // Row 0, the blank one, stays chosen when no option of this type has the preset id.
    int sel = 0;
    for (const PRECTRLOPTION& o : mgr->GetControlOptions())
      if (o.type == type) {
        const int i = c->AddString(GbkFieldToUtf8(o.name));
        c->SetItemData(i, static_cast<DWORD_PTR>(o.id));
        if (o.id == preset)
          sel = i;
      }
    c->SetCurSel(sel);
    c->EnableWindow(enabled);
  }
}

}  // namespace pre_dialogs
