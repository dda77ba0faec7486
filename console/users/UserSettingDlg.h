#pragma once
// The one-setting dialogs for selected users or a whole class: one shared dialog,
// and each setting's dialog under its own name over it.

#include "console/users/UserSettings.h"
#include "platform/afx/Afx.h"

#include <memory>
#include <string>
#include <vector>

class CRookUser;

class CUserSettingDlg : public CDialog {
 public:
  CUserSettingDlg(CRookUser* pUser, UserSettingKind kind, std::vector<std::string> targets, CWnd* pParent = nullptr);
  static UINT TemplateOf(UserSettingKind kind);
  UserSetting m_result;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTimeKind();
  void OnGroupChange();
  void OnFeeChange();
  void OnSeriesHelp();
  DECLARE_MESSAGE_MAP()

 private:
  CRookUser* m_pUser;
  UserSettingKind m_kind;
  std::vector<std::string> m_targets;
};

// Each setting's dialog under its own name, over the shared one above.
template <UserSettingKind Kind>
class CUserSettingOf : public CUserSettingDlg {
 public:
  CUserSettingOf(CRookUser* pUser, std::vector<std::string> targets, CWnd* pParent = nullptr)
      : CUserSettingDlg(pUser, Kind, std::move(targets), pParent) {}
};

// 219 "加减机时/补助".
class CTimeDlg final : public CUserSettingOf<UserSettingKind::Time> {
  using CUserSettingOf::CUserSettingOf;
};

// 166 "口令设置".
class CChangePwDlg final : public CUserSettingOf<UserSettingKind::Password> {
  using CUserSettingOf::CUserSettingOf;
};

// 280 "收费类别设置".
class CChgFeeID final : public CUserSettingOf<UserSettingKind::FeeClass> {
  using CUserSettingOf::CUserSettingOf;
};

// 181 "班级设置".
class CClassChgDlg final : public CUserSettingOf<UserSettingKind::Class> {
  using CUserSettingOf::CUserSettingOf;
};

// 179 "用户类别设置".
class CKindDlg final : public CUserSettingOf<UserSettingKind::Category> {
  using CUserSettingOf::CUserSettingOf;
};

// 176 "禁用和解禁".
class CEnableDlg final : public CUserSettingOf<UserSettingKind::Enable> {
  using CUserSettingOf::CUserSettingOf;
};

// 221 "禁用机器设置".
class CDisablePC final : public CUserSettingOf<UserSettingKind::DisabledMachines> {
  using CUserSettingOf::CUserSettingOf;
};

// The dialog of a setting: the class named for it.
std::unique_ptr<CUserSettingDlg> MakeUserSettingDlg(CRookUser* pUser, UserSettingKind kind,
                                                    std::vector<std::string> targets, CWnd* pParent = nullptr);
