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

// CDlgSoftWare (1370 "软件") and CDlgProgram (1371 "程序"): modify mode only.
class CDlgSoftWare : public CDialog {
 public:
  CDlgSoftWare(CKelStruct<KELPROGRAM>* pProgram, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CKelStruct<KELPROGRAM>* m_pProgram;
  CEditorTexts m_texts;
};
