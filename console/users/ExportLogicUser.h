/*
 * Collects a course-class file, runs its import and leaves the outcome to the caller in public
 * members.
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

// 310 "从文件导入逻辑班".
class CExportLogicUser : public CDialog {
 public:
  CExportLogicUser(CRookUser* pUser, CWnd* pParent = nullptr);
  BOOL LoadFile(const std::string& path);
  CourseImportResult m_result;
  // Set only after RunCourseImport has returned; while it is false, m_result holds no outcome.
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
