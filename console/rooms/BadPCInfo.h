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

// A list of machine records and a question (CBadPCInfo, also the machines a
// scan found): IDOK goes on.
class CBadPCInfo : public CDialog {
 public:
  CBadPCInfo(std::vector<ROOKMACHINE> machines, bool dynamicIp, std::string prompt, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;

 private:
  std::vector<ROOKMACHINE> m_machines;
  bool m_dynamic;
  std::string m_prompt;
};
