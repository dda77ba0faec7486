/*
 * Moves a list of texts with numbers into a combo box and reads the number of the chosen text
 * back. Both functions must cast the same way, since a number written by one is read by the other.
 */
#include "console/control/ControlDialogs.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogHelpers.h"
#include "console/control/DlgAddSW.h"
#include "console/control/DlgProgram.h"
#include "console/control/DlgRC.h"
#include "console/control/DlgRCClass.h"
#include "console/control/DlgSW.h"
#include "console/control/DlgSWClass.h"
#include "console/control/DlgSWRun.h"
#include "console/control/DlgSoftWare.h"
#include "console/control/DlgUrl.h"
#include "console/control/DlgUrlClass.h"
#include "console/control/EditorTexts.h"
#include "console/control/FormatDisk.h"
#include "console/control/FormatDiskDlg.h"
#include "console/control/GetMsgDlg.h"
#include "console/control/ReplyMsg.h"
#include "console/control/SendMsgDlg.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

using namespace control_dialogs;

void FillCombo(CWnd* dlg, int id, const ComboFill& fill) {
  auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(id));
  if (!combo)
    return;
  combo->ResetContent();
  for (const auto& [text, data] : fill.entries) {
    const int i = combo->AddString(text);
    // Going through 32 unsigned bits keeps a negative number from being sign-extended in a 64-bit
    // item: -1 is held as 0xFFFFFFFF, and ComboData turns it back into -1.
    combo->SetItemData(i, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(data)));
  }
  combo->SetCurSel(fill.entries.empty() ? -1 : fill.selected);
}

// Gives 0 when the control is missing or nothing is chosen, which looks the same as an entry whose
// number is 0.
LONG ComboData(CWnd* dlg, int id) {
  auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(id));
  if (!combo || combo->GetCurSel() < 0)
    return 0;
  return static_cast<LONG>(static_cast<std::uint32_t>(combo->GetItemData(combo->GetCurSel())));
}
