#pragma once
// The import dialogs (accounts, values, course members) and the text list with
// its save button. Each loads a file into its list for inspection, lists the
// refused lines, and on OK hands the rows to the area's import run under the
// wait window, whose text counts the rows done.

#include "console/users/AccountImport.h"
#include "console/users/CourseImport.h"
#include "console/users/ValueImport.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <string>

class CRookUser;
class CFeeManager;

// 320: a text with a title, saved as a CSV file (GBK) on request.
class CUserErrInfo : public CDialog {
 public:
  CUserErrInfo(std::string title, std::string fileName, std::string content, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;  // 保存: the dialog stays open

 private:
  std::string m_title, m_fileName, m_content;
};

// Opens a file written beside the program (the sample files). Tests and the
// sandbox replace it; by default xdg-open is started outside the sandbox.
void SetImportFileLauncher(std::function<void(const std::string& path)> launcher);

// 290 "从文件导入帐户".
class CAccFromFile : public CDialog {
 public:
  CAccFromFile(CRookUser* pUser, CFeeManager* pFee, CWnd* pParent = nullptr);
  // Loads a file into the list (the browse button's second half).
  BOOL LoadFile(const std::string& path);
  AccountImportResult m_result;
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
  AccountImportFile m_file;
};

// 431: machine time, subsidy, passwords or personal machine time (mode 0-3).
class CUserJSFromFile : public CDialog {
 public:
  CUserJSFromFile(CRookUser* pUser, int mode, CWnd* pParent = nullptr);
  BOOL LoadFile(const std::string& path);
  ValueImportResult m_result;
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

// 310 "从文件导入逻辑班".
class CExportLogicUser : public CDialog {
 public:
  CExportLogicUser(CRookUser* pUser, CWnd* pParent = nullptr);
  BOOL LoadFile(const std::string& path);
  CourseImportResult m_result;
  bool m_ran = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  void OnSample();
  DECLARE_MESSAGE_MAP()

 private:
  CRookUser* m_pUser;
  CourseImportFile m_file;
};
