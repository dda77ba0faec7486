/*
 * Declares a modal dialog that takes a list of rooms and leaves the chosen id in a public member.
 */
#pragma once

#include "KelICCard/ICCard.h"
#include "console/carddesk/CardUserDepModel.h"
#include "console/carddesk/CardUserLoginModel.h"
#include "console/carddesk/ICTransferModel.h"
#include "console/framework/Picture.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CSerialPort.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCardUserManager;

// Rooms as (id, name); the choice 0 stands for every room.
class CCardSelRoomDlg : public CDialog {
 public:
  CCardSelRoomDlg(std::vector<std::pair<int, std::string>> rooms, CWnd* pParent = nullptr);
  // Set only by OnOK. It is also 0 after a cancel, so check DoModal's result first.
  int m_roomId = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::pair<int, std::string>> m_rooms;
};
