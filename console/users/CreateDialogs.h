#pragma once
// The user-creation dialogs: 275 a numbered series, 408 one user. Both stay
// open after a creation; the failures of a run are listed once at its end.

#include "console/users/UserCreation.h"
#include "platform/afx/Afx.h"

class CRookUser;
class CFeeManager;

class CUserCreate : public CDialog {
 public:
  // batch: 275 "新建用户" (series); else 408 (one user). classId: the class first selected.
  CUserCreate(CRookUser* pUser, CFeeManager* pFee, int classId, bool batch, CWnd* pParent = nullptr);
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnCreate();
  void OnNameChange();
  void OnGroupChange();
  void OnFeeChange();
  void OnIdentityChange();
  void OnRandom();
  DECLARE_MESSAGE_MAP()

 private:
  UserCreationInput Input();
  CRookUser* m_pUser;
  CFeeManager* m_pFee;
  int m_classId;
  bool m_batch;
};

// 408 "新建用户": one user.
class CUserCreateOne final : public CUserCreate {
 public:
  CUserCreateOne(CRookUser* pUser, CFeeManager* pFee, int classId, CWnd* pParent = nullptr)
      : CUserCreate(pUser, pFee, classId, false, pParent) {}
};
