#include "console/control/DlgRCClass.h"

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

CDlgRCClass::CDlgRCClass(CKelStruct<KELRCNAVICLASS>* pColumn, BOOL bCreate, CNewsManager* pNews, std::string admin,
                         CWnd* pParent)
    : CDialog(IDD_RC_CLASS, pParent),
      m_pColumn(pColumn),
      m_bCreate(bCreate),
      m_pNews(pNews),
      m_admin(std::move(admin)) {}

BOOL CDlgRCClass::OnInitDialog() {
  CDialog::OnInitDialog();
  const auto& c = *m_pColumn;
  if (!m_bCreate)
    SetWindowText("修改资讯栏目");
  m_texts.Show(this, 1350, c[newsf::kColName]);
  SetDlgItemText(
      1196, std::to_string(m_bCreate ? static_cast<LONG>(m_pNews->Columns().size() + 1) : c[newsf::kColOrder].Value()));
  FillCombo(this, 1194, CNewsManager::FillColumnTypeCombo(m_bCreate ? 1 : c[newsf::kColType].Value()));
  FillCombo(this, 1193, CCtrlLibManager::FillAgeCombo(m_bCreate ? 99 : c[newsf::kColAge].Value()));
  FillCombo(this, 1191, CNewsManager::FillReviewCombo(m_bCreate ? 2 : c[newsf::kColReview].Value()));
  m_texts.Show(this, 1003, c[newsf::kColNote]);
  return TRUE;
}

void CDlgRCClass::OnOK() {
  ColumnInput in;
  in.name = m_texts.Take(this, 1350);
  in.order = GetDlgItemText(1196);
  in.type = static_cast<int>(ComboData(this, 1194));
  in.age = static_cast<int>(ComboData(this, 1193));
  in.review = static_cast<int>(ComboData(this, 1191));
  in.note = m_texts.Take(this, 1003);
  std::string why;
  const bool applied = ApplyColumnInput(*m_pColumn, in, m_admin, &why);
  if (!StoredForNext(
          this, applied, why, m_bCreate, "创建资讯栏目失败！",
          [&](std::string* m) { return m_pNews->SetColumn(*m_pColumn, m); }, m_onStored))
    return;
  const long next = std::strtol(in.order.c_str(), nullptr, 10) + 1;
  *m_pColumn = CKelStruct<KELRCNAVICLASS>();
  SetDlgItemText(1196, std::to_string(next));
  SetDlgItemText(1350, "");
  SetDlgItemText(1003, "");
  FillCombo(this, 1191, CNewsManager::FillReviewCombo(2));
  FocusOn(this, 1350);
}
