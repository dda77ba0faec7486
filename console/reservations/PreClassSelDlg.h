#pragma once
// The chooser of a class (449) that the import's check opens for a class name
// the console does not know.

#include "platform/afx/Afx.h"

#include <string>

class CPrecontractManager;

class CPreClassSelDlg : public CDialog {
 public:
  CPreClassSelDlg(CPrecontractManager* mgr, std::string fileName, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  std::string m_chosen;

 protected:
  void OnGroup();
  DECLARE_MESSAGE_MAP()

  CPrecontractManager* m_mgr;
  std::string m_fileName;
};
