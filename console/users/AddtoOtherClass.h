#pragma once
// 284 "加入其他班": the selected users added to another class as well.

#include "console/users/UserSettings.h"
#include "platform/afx/Afx.h"

#include <memory>
#include <string>
#include <vector>

class CRookUser;

// 284 "加入其他班".
class CAddtoOtherClass : public CDialog {
 public:
  CAddtoOtherClass(CRookUser* pUser, std::vector<int> ids, int currentClass, CWnd* pParent = nullptr);
  int m_added = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnGroupChange();
  DECLARE_MESSAGE_MAP()

 private:
  CRookUser* m_pUser;
  std::vector<int> m_ids;
  int m_currentClass;
};
