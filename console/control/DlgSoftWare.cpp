#include "console/control/DlgSoftWare.h"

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

CDlgSoftWare::CDlgSoftWare(CKelStruct<KELPROGRAM>* pProgram, CWnd* pParent)
    : CDialog(IDD_SOFTWARE, pParent), m_pProgram(pProgram) {}

BOOL CDlgSoftWare::OnInitDialog() {
  CDialog::OnInitDialog();
  const auto& p = *m_pProgram;
  SetWindowText("修改软件信息");
  m_texts.Show(this, 1373, p[ctrlf::kProgProduct]);
  FillCombo(this, 1191, CCtrlLibManager::FillSoftwareCategoryCombo(p[ctrlf::kProgCategory].Value()));
  SetDlgItemText(1375, ServerText(p[ctrlf::kProgVersion]));
  SetDlgItemText(1376, ServerText(p[ctrlf::kProgExe]));
  m_texts.Show(this, 1371, p[ctrlf::kProgParent]);
  m_texts.Show(this, 1372, p[ctrlf::kProgCompany]);
  m_texts.Show(this, 1374, p[ctrlf::kProgNote]);
  return TRUE;
}

void CDlgSoftWare::OnOK() {
  SoftwareInput in;
  in.product = m_texts.Take(this, 1373);
  in.parent = m_texts.Take(this, 1371);
  in.company = m_texts.Take(this, 1372);
  in.category = ComboData(this, 1191);
  in.note = m_texts.Take(this, 1374);
  ApplySoftwareInput(*m_pProgram, in);
  EndDialog(IDOK);
}
