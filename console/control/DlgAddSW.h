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

// CDlgAddSW (1374): the selected software added to a chosen software library.
// The design runs it as the single page of a property sheet titled
// "添加%s 到指定库"; here it is a dialog with that title.
class CDlgAddSW : public CDialog {
 public:
  CDlgAddSW(std::vector<DWORD> programs, int memberType, std::string title, CCtrlLibManager* pMgr,
            CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::pair<std::string, LONG>> m_objects;
  std::vector<DWORD> m_programs;
  int m_type;
  std::string m_title;
  CCtrlLibManager* m_pMgr;
};
