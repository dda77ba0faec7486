#include "console/control/DlgUrlClass.h"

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

CDlgUrlClass::CDlgUrlClass(CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate, CCtrlLibManager* pMgr, CWnd* pParent)
    : CDlgUrlClass(IDD_URL_CLASS, kLibraryUrl, 1157, 1158, pLib, bCreate, pMgr, pParent) {}

CDlgUrlClass::CDlgUrlClass(UINT id, int type, int nameId, int noteId, CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate,
                           CCtrlLibManager* pMgr, CWnd* pParent)
    : CDialog(id, pParent),
      m_type(type),
      m_nameId(nameId),
      m_noteId(noteId),
      m_pLib(pLib),
      m_bCreate(bCreate),
      m_pMgr(pMgr) {}

BOOL CDlgUrlClass::OnInitDialog() {
  CDialog::OnInitDialog();
  LibraryInput in = ReadLibrary(*m_pLib);
  if (m_bCreate) {
    // A new library belongs to the allow or deny node it was created under.
    in.level = 1;
    in.age = 99;
    Enable(this, 1191, false);
  } else {
    SetWindowText(m_type == kLibraryUrl ? "修改网址库" : "修改软件库");
  }
  m_texts.Show(this, m_nameId, (*m_pLib)[ctrlf::kLibName]);
  FillCombo(this, 1192, CCtrlLibManager::FillLevelCombo(in.level));
  FillCombo(this, 1191, CCtrlLibManager::FillControlCombo(in.control));
  FillCombo(this, 1193, CCtrlLibManager::FillAgeCombo(in.age));
  m_texts.Show(this, m_noteId, (*m_pLib)[ctrlf::kLibNote]);
  return TRUE;
}

void CDlgUrlClass::OnOK() {
  LibraryInput in;
  in.name = m_texts.Take(this, m_nameId);
  in.level = static_cast<int>(ComboData(this, 1192));
  in.control = static_cast<int>(ComboData(this, 1191));
  in.age = static_cast<int>(ComboData(this, 1193));
  in.note = m_texts.Take(this, m_noteId);
  if (in.name.find_first_not_of(' ') == std::string::npos) {
    Info("请输入名称。");
    return;
  }
  ApplyLibraryInput(*m_pLib, m_type, in);
  if (m_bCreate) {
    std::string message;
    if (m_pMgr->SetLibrary(*m_pLib, &message) != 0) {
      // The input stays for another try.
      Info(std::string(m_type == kLibraryUrl ? "创建网址库失败！" : "创建软件库失败！") +
           (message.empty() ? "" : "\n" + message));
      return;
    }
  }
  EndDialog(IDOK);
}
