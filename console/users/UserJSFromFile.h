/*
 * Declares the value import dialog, whose outcome stays readable after it closes.
 */
#pragma once

#include "console/users/AccountImport.h"
#include "console/users/CourseImport.h"
#include "console/users/ValueImport.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <string>

class CRookUser;
class CFeeManager;

// 431: machine time, subsidy, passwords or personal machine time (mode 0-3).
class CUserJSFromFile : public CDialog {
 public:
  CUserJSFromFile(CRookUser* pUser, int mode, CWnd* pParent = nullptr);
  // Returns FALSE if the file could not be read; refused rows alone still give TRUE.
  BOOL LoadFile(const std::string& path);
  ValueImportResult m_result;
  // Set once an import has run, with or without errors; m_result means nothing before that.
  bool m_ran = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  DECLARE_MESSAGE_MAP()

 private:
  CRookUser* m_pUser;
  int m_mode;
  ValueImportFile m_file;
};
