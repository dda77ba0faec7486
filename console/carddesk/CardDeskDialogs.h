#pragma once
// The card desk's dialogs over their models: the desk (293), account opening
// and swipe login (432), the IC-card transfer (406), the room choice (413) and
// the session extension (1377).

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

// Where the dialogs get their card reader: the card library's, or a test's.
using CardReaderFactory = std::function<std::unique_ptr<CICCard>()>;
void SetCardReaderFactory(CardReaderFactory factory);
std::unique_ptr<CICCard> MakeCardReader();

// The photo box: the picture drawn 3 pixels inside the control.
class CPhotoBox : public CWnd {
 public:
  void Show(const std::string& path);

 protected:
  void OnPaint() override;

 private:
  CPicture m_picture;
};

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
  BOOL m_bReader = FALSE;
  CSerialPort m_serial;
  UINT m_nSerialPort = 0;
  std::string m_serialBuffer;
};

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
  CCardUserLoginModel* m_pModel;
  CardLoginServices m_services;
  bool m_showMachine;
  std::string m_photoFile;
  CPhotoBox m_photo;
};

class CICTransferDlg : public CDialog {
 public:
  CICTransferDlg(ICardDeskAccounts* accounts, CWnd* pParent = nullptr);
  ~CICTransferDlg() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;
  void ShowView();

 private:
  ICardDeskAccounts* m_accounts;
  std::unique_ptr<CICTransferModel> m_pModel;
  std::unique_ptr<CICCard> m_pCard;
  BOOL m_bReader = FALSE;
};

// Rooms as (id, name); the choice 0 stands for every room.
class CCardSelRoomDlg : public CDialog {
 public:
  CCardSelRoomDlg(std::vector<std::pair<int, std::string>> rooms, CWnd* pParent = nullptr);
  int m_roomId = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::pair<int, std::string>> m_rooms;
};

class CDlgAddThisTime : public CDialog {
 public:
  CDlgAddThisTime(std::string trueName, std::function<bool(int)> ok, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_trueName;
  std::function<bool(int)> m_ok;
};
