/*
 * Declares the dialog that creates class groups of the given kind bits.
 */
#pragma once

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>

class CRookUser;

// 274 "新建班级组".
class CUserGroupCreate : public CDialog {
 public:
  CUserGroupCreate(CRookUser* pUser, int kindBits, CWnd* pParent = nullptr);
  // Groups created while the dialog was open; above zero tells the caller something changed.
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnCreate();
  void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  CRookUser* m_pUser;
  int m_kind;
};
