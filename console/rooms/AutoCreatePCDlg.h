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

// 自动新建机器.
class CAutoCreatePC : public CDialog {
 public:
  CAutoCreatePC(CMachine* pMachine, int roomId, std::uint32_t ownIp, CWnd* pParent = nullptr);
  // The lookup the scan runs (NBT_GetMacAddress unless a test sets another).
  CAutoCreateScan::Lookup m_lookup;
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  CMachine* m_pMachine;
  int m_roomId;
  std::uint32_t m_ownIp;
  CAutoCreateScan* m_scan = nullptr;  // while a scan runs
};
