/*
 * Declares the desk window, which owns its reader and serial port but only borrows the model and
 * the user manager, so both must outlive it.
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

class CCardUserDep : public CDialog {
 public:
  CCardUserDep(CCardUserDepModel* pModel, CCardUserManager* pCardUser, CWnd* pParent = nullptr);
  ~CCardUserDep() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Enter confirms although OK is hidden.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;
  LRESULT OnSerialChar(WPARAM wParam, LPARAM lParam);
  void OpenReader();
  DECLARE_MESSAGE_MAP()

 private:
  CCardUserDepModel* m_pModel;
  CCardUserManager* m_pCardUser;
  std::unique_ptr<CICCard> m_pCard;
  // True only after a successful Initialize; the destructor then calls Exit.
  BOOL m_bReader = FALSE;
  CSerialPort m_serial;
  // 0 until serial monitoring has started.
  UINT m_nSerialPort = 0;
  // Raw GBK bytes of the line being received, converted when it ends.
  std::string m_serialBuffer;
};
