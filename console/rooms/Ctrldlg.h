/*
 * Declares the confirmation dialog for commands. It owns its copy of the names, so the caller's
 * list need not outlive the constructor call.
 */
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

// 管理客户机 and the other command captions.
class CCtrldlg : public CDialog {
 public:
  CCtrldlg(std::vector<std::string> names, int code, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;

 private:
  std::vector<std::string> m_names;
  int m_code;
};
