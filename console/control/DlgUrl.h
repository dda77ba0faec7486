#pragma once

#include "console/control/CtrlLibManager.h"
#include "console/control/EditorTexts.h"
#include "console/control/NewsManager.h"
#include "console/framework/IconList.h"
#include "console/framework/KelListCtrl.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// CDlgUrl (1067 "网址"). Create mode stores each URL and stays open for the next.
class CDlgUrl : public CDialog {
 public:
  CDlgUrl(CKelStruct<KELCTRLURL>* pUrl, BOOL bCreate, CCtrlLibManager* pMgr, std::string admin,
          CWnd* pParent = nullptr);
  std::function<void()> m_onStored;  // the URL list is refilled

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CKelStruct<KELCTRLURL>* m_pUrl;
  CEditorTexts m_texts;
  BOOL m_bCreate;
  CCtrlLibManager* m_pMgr;
  std::string m_admin;
};
