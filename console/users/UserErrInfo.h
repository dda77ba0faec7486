#pragma once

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
