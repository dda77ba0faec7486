/*
 * Declares the dialog that edits the fields of a CCardUserLoginModel, reading them from it at the
 * start and committing them through it on OK.
 */
#pragma once

#include "KelICCard/ICCard.h"
#include "console/carddesk/CardUserDepModel.h"
#include "console/carddesk/CardUserLoginModel.h"
#include "console/carddesk/ICTransferModel.h"
#include "console/carddesk/PhotoBox.h"
#include "console/framework/Picture.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CSerialPort.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCardUserManager;

class CCardUserLogin : public CDialog {
 public:
  CCardUserLogin(CCardUserLoginModel* pModel, CardLoginServices services, bool showMachine, CWnd* pParent = nullptr);

  // The fields as the boxes hold them.
  CardLoginFields ReadFields();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  DECLARE_MESSAGE_MAP()

 private:
  // Held as a plain pointer and not deleted here; it must outlive the dialog.
  CCardUserLoginModel* m_pModel;
  CardLoginServices m_services;
  bool m_showMachine;
  // Empty until a file is browsed, which tells Commit to leave the stored photo alone.
  std::string m_photoFile;
  CPhotoBox m_photo;
};
