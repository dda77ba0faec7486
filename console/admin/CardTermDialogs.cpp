/*
 * Provides two editors for terminal records; neither sends anything itself. CCardNew builds a
 * fresh record that the caller fetches with Record() after OK. CCardChg edits the room list of the
 * caller's record through CCardRoomsChoice and writes to that record only on OK.
 */
#include "console/admin/CardTermDialogs.h"

#include "console/admin/res/AdminResource.h"
#include "platform/win/CodePage.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CCardNew, CDialog)
ON_CBN_SELCHANGE(1191, &CCardNew::OnTypeChange)
END_MESSAGE_MAP()

CCardNew::CCardNew(CWnd* pParent) : CDialog(IDD_CARDTERM_NEW, pParent) {}

BOOL CCardNew::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* type = static_cast<CComboBox*>(GetDlgItem(1191))) {
    // The item data is the type stored in the record, whereas the coefficient rules go by the list
    // index.
    type->SetItemData(type->AddString("管理机器"), 1);
    type->SetItemData(type->AddString("管理座位"), 2);
    type->SetCurSel(0);
  }
  SetDlgItemText(1075, "1");
  if (CWnd* coef = GetDlgItem(1075))
    coef->EnableWindow(FALSE);
  return TRUE;
}

// The first type has a fixed coefficient, so the field opens only for later entries. Text left in
// it after switching back is ignored by OnOK, which stores 100.
void CCardNew::OnTypeChange() {
  auto* type = static_cast<CComboBox*>(GetDlgItem(1191));
  if (CWnd* coef = GetDlgItem(1075))
    coef->EnableWindow(type && type->GetCurSel() > 0);
}

void CCardNew::OnOK() {
  auto* type = static_cast<CComboBox*>(GetDlgItem(1191));
  const int index = type ? type->GetCurSel() : 0;
  const std::string name = CCardTermManager::TrimSpaces(GetDlgItemText(1157));
  const std::string coef = GetDlgItemText(1075);
  const std::string problem = CheckNewTerminal(name, index, coef);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_record = CARDTERMREC{};
  CopyToGbkField(m_record.computerName, name);
  m_record.type = type && index >= 0 ? static_cast<int>(type->GetItemData(index)) : 1;
  m_record.coefficient = index > 0 ? CoefficientToHundredths(coef) : 100;
  if (auto* ip = static_cast<CIPAddressCtrl*>(GetDlgItem(1085))) {
    DWORD address = 0;
    ip->GetAddress(address);
    m_record.ip = address;
  }
  EndDialog(IDOK);
}

// The record is not owned and must outlive the dialog.
CCardChg::CCardChg(CARDTERMREC* pRecord, ObjectList rooms, CWnd* pParent)
    : CDialog(IDD_CARDTERM_ROOMS, pParent), m_pRecord(pRecord), m_rooms(std::move(rooms)) {}

BOOL CCardChg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1157, GbkFieldToUtf8(m_pRecord->computerName));
  std::vector<int> ids;
  for (const auto& r : m_rooms)
    ids.push_back(r.first);
  m_choice = std::make_unique<CCardRoomsChoice>(GbkFieldToUtf8(m_pRecord->rooms), ids);
  m_grid.SubclassDlgItem(1079, this);
  CFlexGridModel& g = m_grid.Model();
  g.SetCols(2);
  // Row 0 is the heading, so room i sits in grid row i + 1. The click handler subtracts 1 again,
  // and a click on the heading becomes -1, which Click ignores.
  g.SetRows(static_cast<int>(m_rooms.size()) + 1);
  g.SetColWidth(0, 2100);
  g.SetColAlignment(0, CFlexGridModel::AlignLeft);
  g.SetColWidth(1, 1500);
  g.SetColAlignment(1, CFlexGridModel::AlignCenter);
  g.SetTextMatrix(0, 0, "      机  房");
  g.SetTextMatrix(0, 1, "管  理");
  for (std::size_t i = 0; i < m_rooms.size(); ++i) {
    g.SetTextMatrix(static_cast<int>(i) + 1, 0, m_rooms[i].second);
    g.SetRowData(static_cast<int>(i) + 1, m_rooms[i].first);
  }
  ShowMarks();
  m_grid.Refresh();
  g.onClick = [this] {
    if (m_grid.Model().GetCol() != 1)
      return;
    m_choice->Click(m_grid.Model().GetRow() - 1);
    ShowMarks();
  };
  return TRUE;
}

// Rewrites the marks of all rows, because unmarking one room renumbers those chosen after it.
void CCardChg::ShowMarks() {
  for (std::size_t i = 0; i < m_rooms.size(); ++i)
    m_grid.Model().SetTextMatrix(static_cast<int>(i) + 1, 1, m_choice->MarkText(static_cast<int>(i)));
}

void CCardChg::OnOK() {
  // Clears the whole field first, so no bytes of a longer earlier list remain behind the new text.
  std::memset(m_pRecord->rooms, 0, sizeof(m_pRecord->rooms));
  CopyToGbkField(m_pRecord->rooms, m_choice->RoomsText());
  EndDialog(IDOK);
}
