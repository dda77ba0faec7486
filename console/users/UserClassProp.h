#pragma once

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>

class CRookUser;

// 279 and 278 "%s 的属性": the name and note of a class group or class.
class CUserClassProp : public CDialog {
 public:
  CUserClassProp(CRookUser* pUser, const USERCLASS& rec, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRookUser* m_pUser;
  USERCLASS m_rec;
};

// 279 "%s 的属性" of a class group: the same page over a group record.
class CUserGroupProp final : public CUserClassProp {
 public:
  using CUserClassProp::CUserClassProp;
};
