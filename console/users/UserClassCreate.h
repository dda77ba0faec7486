/*
 * Declares the dialog that creates classes under a group.
 */
#pragma once

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>

class CRookUser;

// 276 "新建班级".
class CUserClassCreate : public CDialog {
 public:
  CUserClassCreate(CRookUser* pUser, int kindBits, int groupId, CWnd* pParent = nullptr);
  // Classes created while the dialog was open; above 0, the caller's view of the class list has
  // changed.
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnCreate();
  void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  CRookUser* m_pUser;
  int m_kind;
  int m_groupId;
};
