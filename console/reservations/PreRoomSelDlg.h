#pragma once
// The chooser of a room (450) that the import's check opens for a room name the
// console does not know.

#include "platform/afx/Afx.h"

#include <string>

class CPrecontractManager;

class CPreRoomSelDlg : public CDialog {
 public:
  CPreRoomSelDlg(CPrecontractManager* mgr, std::string fileName, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  std::string m_chosen;

 private:
  CPrecontractManager* m_mgr;
  std::string m_fileName;
};
