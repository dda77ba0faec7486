/*
 * Lets the caller preset, and if wanted lock, the identity whose quota is entered; after IDOK the
 * choice is in m_identity and m_megabytes.
 */
#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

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
  // The constructor stores these presets for OnInitDialog, because the controls do not exist until
  // the window is created.
  std::string m_title, m_description;
  int m_presetIdentity;
  bool m_fixed;
  int m_presetMb;
};
