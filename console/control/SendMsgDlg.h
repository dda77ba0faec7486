#pragma once

#include "console/control/CtrlLibManager.h"
#include "console/control/NewsManager.h"
#include "console/framework/IconList.h"
#include "console/framework/KelListCtrl.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// CSendMsgDlg (189): the targets' names; the text after OK.
class CSendMsgDlg : public CDialog {
 public:
  CSendMsgDlg(std::vector<std::string> names, BOOL bRoom, CWnd* pParent = nullptr);
  std::string m_strText;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_names;
  BOOL m_bRoom;
};
