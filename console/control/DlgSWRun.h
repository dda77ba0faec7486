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

// CDlgSWRun (1373): the software installed on one machine (mode 1) or in one room (0).
class CDlgSWRun : public CDialog {
 public:
  CDlgSWRun(int id, std::string title, int mode, CCtrlLibManager* pMgr, CWnd* pParent = nullptr);
  ~CDlgSWRun() override;

 protected:
  BOOL OnInitDialog() override;

 private:
  int m_id;
  std::string m_title;
  int m_mode;
  CCtrlLibManager* m_pMgr;
  std::unique_ptr<CListCtrl> m_list;
  std::unique_ptr<CIconList> m_icons;
};
