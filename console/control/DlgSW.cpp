#include "console/control/DlgSW.h"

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

BEGIN_MESSAGE_MAP(CDlgSW, CDialog)
ON_CBN_SELCHANGE(1191, &CDlgSW::OnTypeChange)
ON_BN_CLICKED(1181, &CDlgSW::OnSelectAll)
ON_NOTIFY(LVN_COLUMNCLICK, 1014, &CDlgSW::OnColumnClick)
END_MESSAGE_MAP()

CDlgSW::CDlgSW(LONG library, CCtrlLibManager* pMgr, CWnd* pParent)
    : CDialog(IDD_SW, pParent), m_library(library), m_pMgr(pMgr) {}

CDlgSW::~CDlgSW() = default;

BOOL CDlgSW::OnInitDialog() {
  CListCtrl::CreateInPlace(this, 1014, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  m_list = std::make_unique<CKelListCtrl>();
  m_list->SubclassDlgItem(1014, this);
  m_list->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_icons = std::make_unique<CIconList>();
  m_icons->Create(24, 24, ILC_COLORDDB | ILC_MASK, 200, 200);
  m_icons->Add(AfxLoadIcon(476));
  m_list->SetImageList(m_icons.get(), LVSIL_SMALL);
  m_list->InsertColumn(0, "成  员 ", LVCFMT_LEFT, 200);
  m_list->InsertColumn(1, "所属软件", LVCFMT_LEFT, 185);
  FillCombo(this, 1191, CCtrlLibManager::FillMemberTypeCombo(kMemberSoftware));
  FillCandidates();
  return TRUE;
}

void CDlgSW::FillCandidates() {
  const int type = static_cast<int>(ComboData(this, 1191));
  m_list->DeleteAllItems();
  m_list->SetColumnWidth(1, type == kMemberSoftware ? 185 : 0);
  int at = 0;
  for (const ListRow& r : m_pMgr->Candidates(type, m_library)) {
    int image = 0;
    if (!r.icon.empty()) {
      const int icon = m_icons->AddIcon(r.iconId, r.icon.data(), static_cast<DWORD>(r.icon.size()));
      if (icon >= 0)
        image = icon;
    }
    const int row = m_list->InsertItem(at++, r.cells[0].c_str(), image);
    m_list->SetItemText(row, 1, r.cells.size() > 1 ? r.cells[1] : std::string());
    m_list->SetItemData(row, static_cast<DWORD_PTR>(r.data));
  }
  CheckDlgButton(1181, BST_UNCHECKED);
}

void CDlgSW::OnTypeChange() {
  FillCandidates();
}

void CDlgSW::OnSelectAll() {
  m_list->SetAllChecks(IsDlgButtonChecked(1181) == BST_CHECKED);
}

void CDlgSW::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  // Ascending and without regard to case, by the clicked column's text.
  const auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  CListSort sort(m_list.get(), nm ? nm->iSubItem : 0, FALSE);
  sort.Sort(TRUE);
  if (pResult)
    *pResult = 0;
}

void CDlgSW::OnOK() {
  const int type = static_cast<int>(ComboData(this, 1191));
  std::vector<std::string> failures;
  GetFrameHost()->ShowWaitWindow("处理中...");
  for (int row = 0; row < m_list->GetItemCount(); ++row) {
    if (!m_list->GetCheck(row))
      continue;
    CKelStruct<KELCTRLSW> member;
    member[ctrlf::kMemLibrary].SetValue(m_library);
    member[ctrlf::kMemType].SetValue(type);
    member[ctrlf::kMemObject].SetValue(static_cast<LONG>(m_list->GetItemData(row)));
    member[ctrlf::kMemName].SetTextUtf8(m_list->GetItemText(row, 0));
    std::string message;
    if (m_pMgr->SetMember(member, &message) != 0)
      failures.push_back("该对象" + m_list->GetItemText(row, 0) + message);
  }
  GetFrameHost()->HideWaitWindow();
  for (const std::string& f : failures)
    Info(f);
  if (m_onStored)
    m_onStored();
  // What was added leaves the candidates; the dialog stays for more.
  FillCandidates();
}
