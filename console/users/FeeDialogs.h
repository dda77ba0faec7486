#pragma once
// The fee-class dialogs (new and modify), the machine fee coefficient and the
// machine-time kind editor. The new-class and new-kind editors create through
// their manager and stay open for the next entry.

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <vector>

class CFeeManager;
class CKindManager;

// 新建收费标准.
class CFeeAddDlg : public CDialog {
 public:
  explicit CFeeAddDlg(CFeeManager* pFee, CWnd* pParent = nullptr);
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CFeeManager* m_pFee;
};

// 修改上机规则: the two limits and the identity of a copy of the record.
class CFeeDlg : public CDialog {
 public:
  CFeeDlg(const FEECLASS& rec, std::string siteName, CWnd* pParent = nullptr);
  FEECLASS m_rec;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_siteName;
};

// 收费系数设置: the coefficient in hundredths for the machines listed.
class CFeeCoefDlg : public CDialog {
 public:
  explicit CFeeCoefDlg(std::vector<std::string> names, CWnd* pParent = nullptr);
  int m_coefficient = 100;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_names;
};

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
