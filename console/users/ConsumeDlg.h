#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 其它消费: a charge of a consumption category (id, name).
class CConsumeDlg : public CDialog {
 public:
  CConsumeDlg(std::vector<std::string> targets, std::vector<std::pair<int, std::string>> categories,
              CWnd* pParent = nullptr);
  ConsumeResult m_result;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_targets;
  std::vector<std::pair<int, std::string>> m_categories;
};
