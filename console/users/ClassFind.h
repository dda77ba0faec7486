#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 查找班级: the name, as typed.
class CClassFind : public CDialog {
 public:
  explicit CClassFind(CWnd* pParent = nullptr);
  std::string m_name;

 protected:
  void OnOK() override;
};
