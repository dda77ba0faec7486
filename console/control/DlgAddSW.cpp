#include "console/control/DlgAddSW.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogHelpers.h"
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

using namespace control_dialogs;

CDlgAddSW::CDlgAddSW(std::vector<DWORD> programs, int memberType, std::string title, CCtrlLibManager* pMgr,
                     CWnd* pParent)
    : CDialog(IDD_ADD_SW, pParent),
      m_programs(std::move(programs)),
      m_type(memberType),
      m_title(std::move(title)),
      m_pMgr(pMgr) {}

BOOL CDlgAddSW::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_title);
  auto* list = static_cast<CListBox*>(GetDlgItem(1382));
  if (m_type == kMemberSoftware) {
    SetDlgItemText(1349, "选择软件:");
    m_objects = m_pMgr->FillSelectedProgramList(m_programs);
    for (const auto& [name, id] : m_objects)
      list->SetItemData(list->AddString(name), static_cast<DWORD_PTR>(id));
  }
  ComboFill libraries = m_pMgr->FillSoftwareLibraryCombo(0);
  libraries.selected = 0;
  FillCombo(this, 1381, libraries);
  return TRUE;
}

void CDlgAddSW::OnOK() {
  const LONG library = ComboData(this, 1381);
  if (!m_pMgr->FindLibrary(library, kLibrarySoftware)) {
    Info("请选择软件库。");
    return;
  }
  for (const auto& [name, id] : m_objects) {
    CKelStruct<KELCTRLSW> member;
    member[ctrlf::kMemLibrary].SetValue(library);
    member[ctrlf::kMemType].SetValue(m_type);
    member[ctrlf::kMemObject].SetValue(id);
    member[ctrlf::kMemName].SetTextUtf8(name);
    std::string message;
    if (m_pMgr->SetMember(member, &message) != 0)
      Info("该对象" + name + message);
  }
  EndDialog(IDOK);
}
