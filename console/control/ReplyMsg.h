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

// CReplyMsg (225): the reply text after OK (at most 255 GBK bytes).
class CReplyMsg : public CDialog {
 public:
  CReplyMsg(std::string header, std::string text, CWnd* pParent = nullptr);
  std::string m_strReply;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_header, m_text;
};
