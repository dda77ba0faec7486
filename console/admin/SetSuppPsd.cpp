#include "console/admin/SetSuppPsd.h"

#include "console/admin/res/AdminResource.h"

#include <string>

BEGIN_MESSAGE_MAP(CSetSuppPsd, CDialog)
ON_BN_CLICKED(1275, &CSetSuppPsd::OnRenew)
END_MESSAGE_MAP()

CSetSuppPsd::CSetSuppPsd(CSysParamManager* pParams, CWnd* pParent)
    : CDialog(IDD_SUPER_PASSWORD, pParent), m_pParams(pParams) {}

BOOL CSetSuppPsd::OnInitDialog() {
  CDialog::OnInitDialog();
  // The resource's placeholder becomes a report list, which m_list then owns.
  CListCtrl::CreateInPlace(this, 1276, LVS_REPORT);
  m_list.SubclassDlgItem(1276, this);
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH;
  c.cx = 100;
  c.pszText = const_cast<char*>("历史种子");
  m_list.InsertColumn(0, &c);
  c.pszText = const_cast<char*>("历史密码");
  m_list.InsertColumn(1, &c);
  Fill();
  return TRUE;
}

void CSetSuppPsd::Fill() {
  const SUPERPASSWORD& sp = m_pParams->GetSuperPassword();
  SetDlgItemText(1278, CSysParamManager::SuperPasswordText(sp));
  m_list.DeleteAllItems();
  int row = 0;
  for (const auto& [seed, password] : CSysParamManager::SuperPasswordHistory(sp)) {
    const int r = m_list.InsertItem(row, seed.c_str());
    m_list.SetItemText(r, 1, password);
    m_list.SetItemData(r, static_cast<DWORD_PTR>(sp.history[row].seed));
    ++row;
  }
}

void CSetSuppPsd::OnRenew() {
  const std::string text = std::string("新密码由系统随机生成，") + "该密码只有在客户端重新登录后才传递给客户端，" +
                           "且只有客户端有未受保护卡保护的分区时方可更新旧密码。" + "是否设置新密码？";
  if (MessageBox(text, "确定", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_pParams->RenewSuperPassword();
  Fill();
}
