#pragma once
// The dialogs of the account operations and of the searches: thin editors over
// the models of the area (BuildBalance, BuildFreeTime, BuildConsume, the
// identity table and the look-ups of CRookUser). Each fills its result and
// leaves the request to the manager. A refusal is shown and keeps the dialog
// open with its input.

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 存退款: deposit, refund or fine for the targets listed.
class CBalanceDlg : public CDialog {
 public:
  CBalanceDlg(std::vector<std::string> targets, int maxFen, int minFen, bool canDeposit, bool canRefund,
              CWnd* pParent = nullptr);
  BalanceResult m_result;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_targets;
  int m_maxFen, m_minFen;
  bool m_canDeposit, m_canRefund;
};

// 加减个性化机时: add or take personal machine time of a kind.
class CFreeTimeDlg : public CDialog {
 public:
  CFreeTimeDlg(std::vector<std::string> targets, std::vector<TIMEKIND> kinds, CWnd* pParent = nullptr);
  FreeTimeResult m_result;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnKindChange();
  void OnDirection();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::string> m_targets;
  std::vector<TIMEKIND> m_kinds;
};

// 其它消费: a charge of a consumption category (id, name).
class CConsumeDlg : public CDialog {
 public:
  CConsumeDlg(std::vector<std::string> targets, std::vector<std::pair<int, std::string>> categories,
              CWnd* pParent = nullptr);
  ConsumeResult m_result;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_targets;
  std::vector<std::pair<int, std::string>> m_categories;
};

// 消费类别设置: the consumption categories, edited in the keeper's cache.
class CConsumeTypeSet : public CDialog {
 public:
  explicit CConsumeTypeSet(CConsumeTypeModel::Keeper keeper, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnSelect();
  void OnAdd();
  void OnModify();
  void OnDelete();
  DECLARE_MESSAGE_MAP()

 private:
  void Refill();
  void After(const CConsumeTypeModel::Outcome& outcome, bool emptyName);
  CConsumeTypeModel m_model;
};

// 用户身份设置.
class CUserIdentDlg : public CDialog {
 public:
  CUserIdentDlg(std::string description, int preset, CWnd* pParent = nullptr);
  int m_identity = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_description;
  int m_preset;
};

// 分配磁盘空间: the quota of the users of one identity.
class CDiskSpaceDlg : public CDialog {
 public:
  CDiskSpaceDlg(std::string title, std::string description, int presetIdentity, bool identityFixed, int presetMb,
                CWnd* pParent = nullptr);
  int m_identity = 0;
  int m_megabytes = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_title, m_description;
  int m_presetIdentity;
  bool m_fixed;
  int m_presetMb;
};

// 选择您要的用户: one of the users of a true name.
class CUserSelect : public CDialog {
 public:
  CUserSelect(const CRookUser& users, std::vector<USERACCOUNT> candidates, CWnd* pParent = nullptr);
  std::string m_logonName;
  int m_userId = 0;
  // The rows listed (candidates whose class is not cached are dropped).
  int RowCount() const { return static_cast<int>(m_rows.size()); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<USERACCOUNT> m_rows;
  std::vector<std::vector<std::string>> m_cells;
};

// 查找用户: by logon name, card number, true name or ID number.
class CUserFindDlg : public CDialog {
 public:
  CUserFindDlg(CRookUser* pUser, int mode, CWnd* pParent = nullptr);
  USERACCOUNT m_found{};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRookUser* m_pUser;
  int m_mode;
};

// 查找班级: the name, as typed.
class CClassFind : public CDialog {
 public:
  explicit CClassFind(CWnd* pParent = nullptr);
  std::string m_name;

 protected:
  void OnOK() override;
};

// 查找当前登录用户: a logon name, not empty.
class CCurUserFind : public CDialog {
 public:
  explicit CCurUserFind(CWnd* pParent = nullptr);
  std::string m_name;

 protected:
  void OnOK() override;
};

// Fills an identity combo from the identity table; selects `id` when listed.
void FillIdentityCombo(CComboBox* combo, int id);
