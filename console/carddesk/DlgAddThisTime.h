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

class CDlgAddThisTime : public CDialog {
 public:
  CDlgAddThisTime(std::string trueName, std::function<bool(int)> ok, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_trueName;
  std::function<bool(int)> m_ok;
};
