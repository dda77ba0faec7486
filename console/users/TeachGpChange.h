#pragma once
// CTeachGpChange (dialog 1054 "新建教学班" / "修改教学班") over TeachGroupModel:
// create mode proposes the name "%s_%s" and the lessons of the course, change
// mode shows the selected teaching class. OK closes only when the server took it.

#include "console/core/CourseList.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

class CRookUser;

inline constexpr UINT IDD_TEACH_GROUP = 1054;

class CTeachGpChange : public CDialog {
 public:
  // rec null: create; else change a copy of it.
  CTeachGpChange(CRookUser* pUser, const TEACHGROUP* rec, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  const TEACHGROUP& Saved() const { return m_saved; }
  void OnCollege();
  void OnClassGroup();
  void Propose();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  int DataOf(int id);
  void Select(int id, int data);

  CRookUser* m_pUser;
  bool m_create;
  TEACHGROUP m_base{};
  TEACHGROUP m_saved{};
  CourseNameList m_courses;
};
