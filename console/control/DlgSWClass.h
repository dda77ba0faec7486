#pragma once

#include "console/control/CtrlLibManager.h"
#include "console/control/DlgUrlClass.h"
#include "console/control/NewsManager.h"
#include "console/framework/IconList.h"
#include "console/framework/KelListCtrl.h"
#include "platform/afx/Afx.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDlgSWClass : public CDlgUrlClass {
 public:
  CDlgSWClass(CKelStruct<KELCTRLCLASS>* pLib, BOOL bCreate, CCtrlLibManager* pMgr, CWnd* pParent = nullptr);
};
