#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 选择您要的用户: one of the users of a true name.
class CUserSelect : public CDialog {
 public:
  CUserSelect(const CRookUser& users, std::vector<USERACCOUNT> candidates, CWnd* pParent = nullptr);
  std::string m_logonName;
  int m_userId = 0;
  // The rows listed (candidates whose class is not cached are dropped).
  int RowCount() const { return static_cast<int>(m_rows.size()); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<USERACCOUNT> m_rows;
  std::vector<std::vector<std::string>> m_cells;
};
