#pragma once
// Helpers shared by the reservation dialogs.

#include "platform/afx/Afx.h"
#include "platform/afx/CListCtrl.h"

#include <string>

class CPrecontractManager;

namespace pre_dialogs {

int IntOf(const std::string& text);
// The report list made in place of the template's placeholder control.
CListCtrl* MakeList(CDialog* dlg, int id, DWORD style);
std::string Two(int v);
// The end handling "预约结束处理方式" (item data 1, 4, 2), PREENDMODE chosen.
void FillEndHandling(CComboBox* end);
// The internet-management (1027) and program-control (1028) options, ids 4
// and 0 chosen, each enabled by its feature bit of the system-mode word.
void FillOptionCombos(CDialog* dlg, CPrecontractManager* mgr);

}  // namespace pre_dialogs
