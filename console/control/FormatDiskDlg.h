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

// CFormatDiskDlg (429): the targets' names (or the room's); the partition after OK.
class CFormatDiskDlg : public CDialog {
 public:
  CFormatDiskDlg(std::vector<std::string> names, CWnd* pParent = nullptr);
  char m_szPartition[32] = {};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_names;
};
