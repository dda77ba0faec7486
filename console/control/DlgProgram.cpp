#include "console/control/DlgProgram.h"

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

CDlgProgram::CDlgProgram(CKelStruct<KELPROGRAM>* pProgram, CWnd* pParent)
    : CDialog(IDD_PROGRAM, pParent), m_pProgram(pProgram) {}

BOOL CDlgProgram::OnInitDialog() {
  CDialog::OnInitDialog();
  const auto& p = *m_pProgram;
  SetDlgItemText(1157, ServerText(p[ctrlf::kProgName]));
  FillCombo(this, 1191, CCtrlLibManager::FillProgramKindCombo(p[ctrlf::kProgKind].Value()));
  SetDlgItemText(1373, ServerText(p[ctrlf::kProgExe]));
  SetDlgItemText(1369, ServerText(p[ctrlf::kProgVersion]));
  m_texts.Show(this, 1378, p[ctrlf::kProgProduct]);
  m_texts.Show(this, 1003, p[ctrlf::kProgNote]);
  return TRUE;
}

void CDlgProgram::OnOK() {
  ApplyProgramInput(*m_pProgram, {m_texts.Take(this, 1378), m_texts.Take(this, 1003)});
  EndDialog(IDOK);
}
