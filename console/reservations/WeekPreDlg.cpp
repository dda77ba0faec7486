/*
 * Shows one term week as a grid of seven day columns and lets the administrator edit it through a
 * context menu. The dialog holds no schedule data: the model loads the weeks, answers for each
 * cell and carries out the commands, and WriteGrid copies its texts into the list. Opening the
 * model has to come before the week box and grid are filled. After that, changing the week,
 * reloading or editing goes to the model first and to the grid second.
 */
#include "console/reservations/WeekPreDlg.h"

#include "console/reservations/PrecontractManager.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CMenu.h"
#include "platform/win/Files.h"

namespace {

constexpr int kCombo = 1288;
constexpr int kGrid = 1287;
constexpr int kRefresh = 1319;
constexpr UINT kNew = 33074, kModify = 33075, kDelete = 33076, kCopy = 33077, kPaste = 33078;

void RegisterWeekPreTemplate() {
  // The static initializer runs once, however many dialogs are opened. The constructor calls this
  // in a comma expression, so the template exists before CDialog receives its id.
  static const bool done = [] {
    AfxRegisterDialogTemplate(DlgTemplate(
        IDD_WEEK_PRE, "", 600, 330,
        {DlgStatic("选择周次："), DlgCombo(kCombo).Size(140, 0).SameRow(), DlgButton(kRefresh, "刷新").SameRow(),
         DlgCustom(kGrid, 270), DlgButton(4, "复制到下周").InButtons(), DlgButton(3, "导出到文件").InButtons(),
         DlgButton(IDCANCEL, "关闭").InButtons()}));
    return true;
  }();
  (void)done;
}

}  // namespace

// Ids 3 and 4 are the literal button ids of the template above, so a change there has to be
// repeated here.
BEGIN_MESSAGE_MAP(CWeekPreDlg, CDialog)
ON_CBN_SELCHANGE(kCombo, &CWeekPreDlg::OnWeekChange)
ON_BN_CLICKED(kRefresh, &CWeekPreDlg::Reload)
ON_BN_CLICKED(4, &CWeekPreDlg::OnCopyToNextWeek)
ON_BN_CLICKED(3, &CWeekPreDlg::OnExport)
ON_NOTIFY(NM_RCLICK, kGrid, &CWeekPreDlg::OnGridRightClick)
END_MESSAGE_MAP()

CWeekPreDlg::CWeekPreDlg(CPrecontractManager* mgr, CWnd* pParent)
    : CDialog((RegisterWeekPreTemplate(), IDD_WEEK_PRE), pParent), m_model(*mgr) {}

BOOL CWeekPreDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The list control has to exist under the grid's id before m_grid can subclass it, and the
  // styles, row height and columns then go through m_grid.
  CListCtrl::CreateInPlace(this, kGrid, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
  m_grid.SubclassDlgItem(kGrid, this);
  m_grid.SetExtendedStyle(m_grid.GetExtendedStyle() | LVS_EX_GRIDLINES);
  m_grid.SetRowHeight(50);
  static const char* const kCaptions[] = {"     星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天"};
  for (int c = 0; c < CWeekSchedule::kDays; ++c)
    m_grid.InsertColumn(c, kCaptions[c], LVCFMT_CENTER, 120);
  m_model.Open();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kCombo));
  for (int i = 0; i < static_cast<int>(m_model.Weeks().size()); ++i)
    combo->AddString(CWeekSchedule::WeekComboText(m_model.Weeks(), i));
  combo->SetCurSel(m_model.WeekIndex());
  WriteGrid();
  return TRUE;
}

void CWeekPreDlg::WriteGrid() {
  m_grid.DeleteAllItems();
  for (int r = 0; r < m_model.RowCount(); ++r) {
    // InsertItem creates the row with Monday's text. The other six days can only be set once it
    // exists.
    m_grid.InsertItem(r, m_model.CellText(r, 0).c_str());
    for (int c = 1; c < CWeekSchedule::kDays; ++c)
      m_grid.SetItemText(r, c, m_model.CellText(r, c).c_str());
  }
  m_grid.ApplyFont();
  m_grid.Invalidate();
}

void CWeekPreDlg::Reload() {
  m_model.Load();
  WriteGrid();
}

void CWeekPreDlg::OnWeekChange() {
  m_model.SelectWeek(static_cast<CComboBox*>(GetDlgItem(kCombo))->GetCurSel());
  WriteGrid();
}

void CWeekPreDlg::OnGridRightClick(NMHDR*, LRESULT* pResult) {
  POINT p{};
  GetCursorPos(&p);
  ShowCellMenu(CPoint(p));
  if (pResult)
    *pResult = 0;
}

void CWeekPreDlg::ShowCellMenu(CPoint screen) {
  // The cell comes from the grid, not from the screen point, which only places the menu.
  // OnMenuCommand asks for the same cell again.
  const SpCell cell = m_grid.GetContextCell();
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kNew, "新建(&N)");
  menu.AppendMenu(MF_STRING | (m_model.CanModify(cell.row, cell.col) ? 0 : MF_GRAYED), kModify, "修改(&B)");
  menu.AppendMenu(MF_STRING, kDelete, "删除(&D)");
  menu.AppendMenu(MF_STRING, kCopy, "复制(&C)");
  menu.AppendMenu(MF_STRING | (m_model.CanPaste() ? 0 : MF_GRAYED), kPaste, "粘贴(&V)");
  // With TPM_RETURNCMD the chosen id is returned instead of being posted as a message, and 0 means
  // the menu was dismissed.
  const UINT id = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
  if (id)
    OnMenuCommand(id);
}

void CWeekPreDlg::OnMenuCommand(UINT id) {
  const SpCell cell = m_grid.GetContextCell();
  // Copy leaves this FALSE, as it changes nothing that the grid shows.
  BOOL changed = FALSE;
  switch (id) {
    case kNew:
      changed = m_model.OnNew(cell.row, cell.col);
      break;
    case kModify:
      changed = m_model.OnModify(cell.row, cell.col);
      break;
    case kDelete:
      changed = m_model.OnDelete(cell.row, cell.col);
      break;
    case kCopy:
      m_model.OnCopy(cell.row, cell.col);
      break;
    case kPaste:
      changed = m_model.OnPaste(cell.row, cell.col);
      break;
    default:
      break;
  }
  // The model reloads after a change; a refused delete reloads too.
  if (changed || id == kDelete)
    WriteGrid();
}

void CWeekPreDlg::OnCopyToNextWeek() {
  m_model.CopyToNextWeek();
}

void CWeekPreDlg::OnExport() {
  // The title is offered as the file name, and an existing file is overwritten only after the
  // dialog's prompt. Cancelling writes nothing.
  const std::string title = m_model.ExportTitle();
  CFileDialog dlg(FALSE, "csv", title.c_str(), OFN_OVERWRITEPROMPT, "CSV文件 (*.csv))|*.csv||", this);
  if (dlg.DoModal() != IDOK)
    return;
  m_model.ExportTo(ToNativePath(dlg.GetPathName()));
}
