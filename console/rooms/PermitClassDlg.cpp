#include "console/rooms/PermitClassDlg.h"

#include "console/core/FrameHost.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/ExportPCInfo.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/RoomCombos.h"
#include "console/rooms/RoomDialogHelpers.h"
#include "console/rooms/RoomDialogs.h"
#include "console/rooms/TempMonitorPage.h"
#include "pellcomm/PellComm.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <chrono>
#include <thread>

using namespace room_dialogs;

CPermitClassDlg::CPermitClassDlg(std::vector<std::string> names, std::vector<USERCLASS> classes, CWnd* pParent)
    : CDialog(IDD_PERMIT_CLASS, pParent), m_names(std::move(names)), m_classes(std::move(classes)) {}

BOOL CPermitClassDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillNames(*this, 1014, m_names);
  if (m_names.empty())
    PostMessage(WM_CLOSE);
  FillGroups();
  return TRUE;
}

void CPermitClassDlg::FillGroups() {
  if (auto* groups = static_cast<CComboBox*>(GetDlgItem(1186))) {
    groups->ResetContent();
    for (const auto& [text, id] : PermitGroupItems(m_classes, m_kindBits))
      groups->SetItemData(groups->AddString(text), static_cast<DWORD_PTR>(id));
    groups->SetCurSel(0);
  }
  FillClasses();
}

void CPermitClassDlg::FillClasses() {
  auto* classes = static_cast<CComboBox*>(GetDlgItem(1187));
  if (!classes)
    return;
  classes->ResetContent();
  for (const auto& [text, id] : PermitClassItems(m_classes, ComboData(*this, 1186), m_kindBits))
    classes->SetItemData(classes->AddString(text), static_cast<DWORD_PTR>(id));
  classes->SetCurSel(classes->GetCount() > 0 ? 0 : -1);
}

BOOL CPermitClassDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 1068 && lParam) {
    m_kindBits = IsDlgButtonChecked(1068) == BST_CHECKED ? 2 : 3;
    FillGroups();
  } else if (LOWORD(wParam) == 1186 && HIWORD(wParam) == CBN_SELCHANGE) {
    FillClasses();
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPermitClassDlg::OnOK() {
  auto* classes = static_cast<CComboBox*>(GetDlgItem(1187));
  if (!classes || classes->GetCurSel() < 0) {
    Say("请选择使用班级");
    return;
  }
  m_classId = static_cast<int>(classes->GetItemData(classes->GetCurSel()));
  EndDialog(IDOK);
}
