#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 加减个性化机时: add or take personal machine time of a kind.
class CFreeTimeDlg : public CDialog {
 public:
  CFreeTimeDlg(std::vector<std::string> targets, std::vector<TIMEKIND> kinds, CWnd* pParent = nullptr);
  FreeTimeResult m_result;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnKindChange();
  void OnDirection();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::string> m_targets;
  std::vector<TIMEKIND> m_kinds;
};
