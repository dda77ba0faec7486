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

// CGetMsgDlg (190): OK ("回复") starts a reply.
class CGetMsgDlg : public CDialog {
 public:
  CGetMsgDlg(std::string header, std::string text, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;

 private:
  std::string m_header, m_text;
};
