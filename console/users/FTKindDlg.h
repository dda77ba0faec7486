/*
 * Serves as editor of an existing machine-time kind or as creator of several; isNew selects the
 * mode, and m_created counts the successful creations.
 */
#pragma once

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <vector>

class CFeeManager;
class CKindManager;

// 新建机时类别 / 修改机房类别.
class CFTKindDlg : public CDialog {
 public:
  CFTKindDlg(CKindManager* pKind, TIMEKIND* rec, bool isNew, CWnd* pParent = nullptr);
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowFresh(int number);
  CKindManager* m_pKind;
  TIMEKIND* m_rec;
  bool m_new;
};
