#include "console/rooms/TempMonitorPage.h"

#include "console/rooms/RoomDialogs.h"
#include "console/rooms/TempMonitorMode.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/win/Time.h"

#include <ctime>

namespace {

constexpr int kCaption = 1001, kListLabel = 1349, kTargets = 1017, kLibrary = 1363, kLevel = 1364, kMulti = 1365,
              kChoices = 1159, kEndTime = 1162;

int RadioId(MonitorRadio r) {
  return r == MonitorRadio::Level ? kLevel : r == MonitorRadio::MultiLibrary ? kMulti : kLibrary;
}

}  // namespace

void RegisterTempMonitorTemplate() {
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_TEMP_MONITOR, "临时监控模式", 230, 190,
                  {DlgStatic("临时监控模式", kCaption), DlgStatic("计算机列表：", kListLabel),
                   DlgListBox(kTargets, LBS_NOSEL).Size(210, 60), DlgRadio(kLibrary, "指定库"),
                   DlgRadio(kLevel, "指定级别").SameRow(), DlgRadio(kMulti, "多库监控模式").SameRow(),
                   DlgStatic("监控模式："), DlgCombo(kChoices).SameRow(), DlgStatic("结束时间："),
                   DlgDatePicker(kEndTime).SameRow(), DlgDefButton(IDOK, "确定").InButtons(),
                   DlgButton(IDCANCEL, "取消").InButtons(), DlgButton(IDC_ROOMS_APPLY, "应用").InButtons()}));
}

CMachineCIMTmpMT::CMachineCIMTmpMT(std::string title, CTempMonitorMode& page, CWnd* pParent)
    : CDialog(IDD_TEMP_MONITOR, pParent), m_title(std::move(title)), m_page(page) {}

BOOL CMachineCIMTmpMT::OnInitDialog() {
  CDialog::OnInitDialog();
  m_filling = true;
  SetWindowText(m_title);
  SetDlgItemText(kCaption, m_page.Caption());
  SetDlgItemText(kListLabel, m_page.ListLabel());
  if (auto* list = static_cast<CListBox*>(GetDlgItem(kTargets)))
    for (const std::string& name : m_page.Target().names)
      list->AddString(name);
  if (m_page.Target().names.empty())
    PostMessage(WM_CLOSE);
  if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(kEndTime))) {
    picker->SetFormat("yyyy年MM月dd日HH时mm分");
    SYSTEMTIME st{};
    TimeToSystemTime(static_cast<std::time_t>(m_page.EndTime()), &st);
    picker->SetTime(&st);
  }
  ShowChoices();
  m_filling = false;
  return TRUE;
}

void CMachineCIMTmpMT::ShowChoices() {
  const bool filling = m_filling;
  m_filling = true;
  CheckRadioButton(kLibrary, kMulti, RadioId(m_page.Radio()));
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kChoices))) {
    combo->ResetContent();
    for (const auto& [text, data] : m_page.Entries())
      combo->SetItemData(combo->AddString(text), static_cast<DWORD_PTR>(data));
    combo->SetCurSel(m_page.Selected());
  }
  m_filling = filling;
}

void CMachineCIMTmpMT::ReadEndTime() {
  auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(kEndTime));
  SYSTEMTIME st{};
  std::time_t t = 0;
  if (!picker || picker->GetTime(&st) != GDT_VALID || !SystemTimeToTime(st, &t))
    return;
  // The control shows minutes: only a change of minute is a change.
  if (t / 60 != m_page.EndTime() / 60)
    m_page.SetEndTime(t);
}

BOOL CMachineCIMTmpMT::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_ROOMS_APPLY) {
    Apply();
    return TRUE;
  }
  if (!m_filling && code == BN_CLICKED && (id == kLibrary || id == kLevel || id == kMulti)) {
    const MonitorRadio radio = id == kLevel   ? MonitorRadio::Level
                               : id == kMulti ? MonitorRadio::MultiLibrary
                                              : MonitorRadio::Library;
    m_page.ChooseRadio(radio);
    ShowChoices();
    return TRUE;
  }
  if (!m_filling && id == kChoices && code == CBN_SELCHANGE) {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kChoices)))
      m_page.ChooseEntry(combo->GetCurSel());
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CMachineCIMTmpMT::Apply() {
  ReadEndTime();
  if (!m_page.Modified())
    return TRUE;
  if (!m_page.Apply()) {
    AfxMessageBox("修改失败", MB_OK);
    return FALSE;
  }
  return TRUE;
}

void CMachineCIMTmpMT::OnOK() {
  if (!Apply())
    return;
  EndDialog(IDOK);
}
