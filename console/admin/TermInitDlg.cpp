#include "console/admin/TermInitDlg.h"

#include "console/admin/res/AdminResource.h"
#include "console/core/Admin.h"
#include "platform/win/CodePage.h"

#include <string>

namespace {

SYSTEMTIME DayTime(int yyyymmdd) {
  SYSTEMTIME st{};
  if (!CSysParamManager::IsCalendarDate(yyyymmdd))
    GetLocalTime(&st);  // a stored term without valid days opens on today
  else {
    st.wYear = static_cast<WORD>(yyyymmdd / 10000);
    st.wMonth = static_cast<WORD>(yyyymmdd / 100 % 100);
    st.wDay = static_cast<WORD>(yyyymmdd % 100);
  }
  st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
  return st;
}

int DayOf(const SYSTEMTIME& st) {
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTermInit, CDialog)
ON_BN_CLICKED(1274, &CTermInit::OnInitTerm)
END_MESSAGE_MAP()

CTermInit::CTermInit(const TERMREC& current, CAdmin* pAdmin, CWnd* pParent)
    : CDialog(IDD_TERM_INIT, pParent), m_pAdmin(pAdmin) {
  m_name = GbkFieldToUtf8(current.name);
  m_first = DayTime(current.firstDay);
  m_last = DayTime(current.lastDay);
}

BOOL CTermInit::OnInitDialog() {
  return CDialog::OnInitDialog();
}

void CTermInit::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1157, m_name);
  DDX_DateTimeCtrl(pDX, 1161, m_first);
  DDX_DateTimeCtrl(pDX, 1194, m_last);
  DDX_Check(pDX, 1181, m_deleteOld);
}

void CTermInit::OnInitTerm() {
  if (!m_pAdmin || !m_pAdmin->ConfirmPassword())
    return;
  if (!UpdateData(TRUE))
    return;
  TermInitFields f;
  f.name = m_name;
  f.firstDay = DayOf(m_first);
  f.lastDay = DayOf(m_last);
  f.deleteOldLogs = m_deleteOld != 0;
  TERMREC t{};
  const std::string refused = BuildTermRecord(f, &t);
  if (!refused.empty()) {
    AfxMessageBox(refused, MB_OK | MB_ICONWARNING);
    return;
  }
  if (AfxMessageBox(TermInitQuestion(f.deleteOldLogs), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_term = t;
  EndDialog(IDOK);
}
