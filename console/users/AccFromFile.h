/*
 * Declares the dialog that loads an account file and imports it on OK, leaving the outcome in
 * public members for the caller to read after DoModal.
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

// 290 "从文件导入帐户".
class CAccFromFile : public CDialog {
 public:
  CAccFromFile(CRookUser* pUser, CFeeManager* pFee, CWnd* pParent = nullptr);
  // Loads a file into the list (the browse button's second half).
  BOOL LoadFile(const std::string& path);
  AccountImportResult m_result;
  // Set only after an import has run; until then m_result is still empty.
  bool m_ran = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  void OnSample1();
  void OnSample2();
  void OnFeeChange();
  DECLARE_MESSAGE_MAP()

 private:
  CRookUser* m_pUser;
  CFeeManager* m_pFee;
  // The rows of the last file read successfully, replaced as a whole by each load.
  AccountImportFile m_file;
};
