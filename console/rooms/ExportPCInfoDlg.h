#pragma once

#include "console/rooms/AutoCreatePC.h"
#include "console/rooms/RoomEditors.h"
#include "platform/afx/CDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMachine;
class CMachineViewUi;

// 生成客户机信息文件.
class CExportPCInfo : public CDialog {
 public:
  CExportPCInfo(CMachine* pMachine, CWnd* pParent = nullptr);
  // The chosen path; tests set it to skip the save dialog.
  std::string m_path;
  bool m_written = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CMachine* m_pMachine;
};
