#pragma once

#include "KelICCard/ICCard.h"
#include "console/carddesk/CardUserDepModel.h"
#include "console/carddesk/CardUserLoginModel.h"
#include "console/carddesk/ICTransferModel.h"
#include "console/framework/Picture.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CSerialPort.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCardUserManager;

class CICTransferDlg : public CDialog {
 public:
  CICTransferDlg(ICardDeskAccounts* accounts, CWnd* pParent = nullptr);
  ~CICTransferDlg() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;
  void ShowView();

 private:
  ICardDeskAccounts* m_accounts;
  std::unique_ptr<CICTransferModel> m_pModel;
  std::unique_ptr<CICCard> m_pCard;
  BOOL m_bReader = FALSE;
};
