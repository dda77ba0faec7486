/*
 * Lets the user replace an unknown class name with a class picked by group. The selected group
 * decides what the class combo offers, and a confirmed OK copies the chosen text to m_chosen, the
 * dialog's result. Both ways out ask first, and answering no keeps the dialog open.
 */
#include "console/reservations/PreClassSelDlg.h"

#include "console/core/FrameHost.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreFromFileDialogSupport.h"
#include "console/reservations/PrecontractManager.h"
#include "platform/win/CodePage.h"

#include <string>
#include <utility>

using pre_from_file_dialogs::Combo;
using pre_from_file_dialogs::RegisterTemplates;
using pre_from_file_dialogs::Say;

BEGIN_MESSAGE_MAP(CPreClassSelDlg, CDialog)
ON_CBN_SELCHANGE(1186, &CPreClassSelDlg::OnGroup)
END_MESSAGE_MAP()

CPreClassSelDlg::CPreClassSelDlg(CPrecontractManager* mgr, std::string fileName, CWnd* pParent)
    : CDialog((RegisterTemplates(), IDD_PRE_CLASS_SEL), pParent), m_mgr(mgr), m_fileName(std::move(fileName)) {}

BOOL CPreClassSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1323, Say("预约文件里的班级  【%s】  在系统里不存在，请选择正确的班级", m_fileName));
  CComboBox* groups = Combo(this, 1186);
  // The group id travels as item data of the row AddString returned, so OnGroup does not depend on
  // the row order.
  for (const auto& g : m_mgr->GetContext()->ClassGroups(1))
    groups->SetItemData(groups->AddString(g.name), static_cast<DWORD_PTR>(g.id));
  groups->SetCurSel(0);
  // SetCurSel sends no CBN_SELCHANGE, so the classes of the first group must be filled by a direct
  // call.
  OnGroup();
  return TRUE;
}

void CPreClassSelDlg::OnGroup() {
  CComboBox* groups = Combo(this, 1186);
  CComboBox* classes = Combo(this, 1187);
  classes->ResetContent();
  const int sel = groups->GetCurSel();
  if (sel < 0)
    return;
  for (const auto& c : m_mgr->GetContext()->ClassesOfGroup(static_cast<int>(groups->GetItemData(sel)), 1))
    classes->AddString(c.name);
  classes->SetCurSel(0);
}

void CPreClassSelDlg::OnOK() {
  CComboBox* classes = Combo(this, 1187);
  // An empty group leaves no class selected, and OK then does nothing.
  if (classes->GetCurSel() < 0)
    return;
  const std::string chosen = classes->GetLBText(classes->GetCurSel());
  if (!m_mgr->GetUi()->Ask(Say("请确认是否将文件中的班级【%s】替换为【%s】?", m_fileName, chosen)))
    return;
  m_chosen = chosen;
  CDialog::OnOK();
}

void CPreClassSelDlg::OnCancel() {
  if (m_mgr->GetUi()->Ask("要终止数据校验吗？"))
    CDialog::OnCancel();
}
