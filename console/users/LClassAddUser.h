#pragma once
// CLClassAddUser (dialog 386 "加入选课学生"): adds whole administrative classes
// or checked students of one to a course class. It stays open for further
// additions; "关闭" closes it.

#include "platform/afx/Afx.h"
#include "platform/afx/CListCtrl.h"

class CRookUser;
class IUserUi;

inline constexpr UINT IDD_LCLASS_ADD_USER = 386;

class CLClassAddUser : public CDialog {
 public:
  CLClassAddUser(CRookUser* pUser, int courseClassId, IUserUi& ui, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  // "添加": the checked students or the chosen class; the number that joined.
  void OnOK() override;
  int Joined() const { return m_joined; }
  CListCtrl& List() { return m_list; }
  void OnGroup();
  void OnClassOrKind();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  int SelectedClass();

  CRookUser* m_pUser;
  int m_courseClassId;
  IUserUi& m_ui;
  CListCtrl m_list;
  int m_joined = 0;
};
