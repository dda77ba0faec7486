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

// The photo box: the picture drawn 3 pixels inside the control.
class CPhotoBox : public CWnd {
 public:
  void Show(const std::string& path);

 protected:
  void OnPaint() override;

 private:
  CPicture m_picture;
};
