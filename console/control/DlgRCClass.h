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

// CDlgRCClass (1071 "新建栏目"); create mode stays open for the next column.
class CDlgRCClass : public CDialog {
 public:
  CDlgRCClass(CKelStruct<KELRCNAVICLASS>* pColumn, BOOL bCreate, CNewsManager* pNews, std::string admin,
              CWnd* pParent = nullptr);
  std::function<void()> m_onStored;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CKelStruct<KELRCNAVICLASS>* m_pColumn;
  CEditorTexts m_texts;
  BOOL m_bCreate;
  CNewsManager* m_pNews;
  std::string m_admin;
};
