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

// CDlgUrlClass (458 "网址库") and CDlgSWClass (1369 "软件库"). Create mode sends
// the library itself and stays open with its input when that fails.
class CDlgUrlClass : public CDialog {
 public:
  CDlgUrlClass(CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate, CCtrlLibManager* pMgr, CWnd* pParent = nullptr);

 protected:
  CDlgUrlClass(UINT id, int type, int nameId, int noteId, CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate,
               CCtrlLibManager* pMgr, CWnd* pParent);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_type, m_nameId, m_noteId;
  CKelStruct<KELCTRLCLASS>* m_pLib;
  CEditorTexts m_texts;
  BOOL m_bCreate;
  CCtrlLibManager* m_pMgr;
};
