#pragma once
// The editors of the organisation tree and the change of card: new class
// groups and classes (the dialog stays open for the next one), the properties
// of a group or class (name and note), and a user's new logon name and card
// number with the photo carried over. Each hands its record to the manager.

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>

class CRookUser;

// 274 "新建班级组".
class CUserGroupCreate : public CDialog {
 public:
  CUserGroupCreate(CRookUser* pUser, int kindBits, CWnd* pParent = nullptr);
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

// 276 "新建班级".
class CUserClassCreate : public CDialog {
 public:
  CUserClassCreate(CRookUser* pUser, int kindBits, int groupId, CWnd* pParent = nullptr);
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

// 277 "用户%s换卡".
class CUserProp : public CDialog {
 public:
  CUserProp(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRookUser* m_pUser;
  USERACCOUNT m_user;
};
