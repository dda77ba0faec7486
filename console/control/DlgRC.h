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

// CDlgRC (1072 "新建资讯") for the items of one column.
class CDlgRC : public CDialog {
 public:
  CDlgRC(CKelStruct<KELRCNAVI>* pItem, BOOL bCreate, LONG column, CNewsManager* pNews, std::string admin,
         CWnd* pParent = nullptr);
  std::function<void()> m_onStored;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPositionChange();
  DECLARE_MESSAGE_MAP()

 private:
  void FillSecond(int selectData);
  CKelStruct<KELRCNAVI>* m_pItem;
  CEditorTexts m_texts;
  BOOL m_bCreate;
  LONG m_column;
  int m_type;
  CNewsManager* m_pNews;
  std::string m_admin;
};
