#include "console/admin/WRChg.h"

#include "console/admin/res/AdminResource.h"

CWRChg::CWRChg(int index, LESSONPERIOD* pPeriod, CSysParamManager* pParams, CWnd* pParent)
    : CDialog(IDD_PERIOD_EDIT, pParent), m_index(index), m_pPeriod(pPeriod), m_pParams(pParams) {
  if (m_pPeriod)
    m_fields = PeriodFieldsOf(*m_pPeriod);
}

BOOL CWRChg::OnInitDialog() {
  return CDialog::OnInitDialog();
}

void CWRChg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1045, m_fields.endHour);
  DDV_MinMaxInt(pDX, m_fields.endHour, 0, 23);
  DDX_Text(pDX, 1157, m_fields.name);
  DDX_Text(pDX, 1046, m_fields.endMinute);
  DDV_MinMaxInt(pDX, m_fields.endMinute, 0, 59);
  DDX_Text(pDX, 1043, m_fields.startHour);
  DDV_MinMaxInt(pDX, m_fields.startHour, 0, 23);
  DDX_Text(pDX, 1044, m_fields.startMinute);
  DDV_MinMaxInt(pDX, m_fields.startMinute, 0, 59);
}

void CWRChg::OnOK() {
  if (!UpdateData(TRUE) || !m_pParams || !m_pPeriod)
    return;
  const PeriodEditResult r = ApplyPeriodEdit(*m_pParams, m_index, m_fields, m_pPeriod);
  if (!r.stored) {
    if (!r.message.empty())
      AfxMessageBox(r.message, MB_OK | MB_ICONWARNING);
    return;
  }
  EndDialog(IDOK);
}
