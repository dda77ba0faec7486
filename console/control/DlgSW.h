#pragma once

#include "console/control/CtrlLibManager.h"
#include "console/control/NewsManager.h"
#include "console/framework/IconList.h"
#include "console/framework/KelListCtrl.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// CDlgSW (1372): members for one software library, from the candidates not
// yet in it; stays open after storing the checked rows.
class CDlgSW : public CDialog {
 public:
  CDlgSW(LONG library, CCtrlLibManager* pMgr, CWnd* pParent = nullptr);
  ~CDlgSW() override;
  std::function<void()> m_onStored;  // the member list is refilled

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTypeChange();
  void OnSelectAll();
  void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void FillCandidates();
  LONG m_library;
  CCtrlLibManager* m_pMgr;
  std::unique_ptr<CKelListCtrl> m_list;
  std::unique_ptr<CIconList> m_icons;
};
