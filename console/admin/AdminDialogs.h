#pragma once
// The administrator dialogs: rights (289), the general page (259), a new
// administrator (210), the password prompt (353) and the set-password dialog
// (354). Thin editors over AdminDialogModels.h; CAdmin sends.

#include "console/admin/AdminDialogModels.h"
#include "console/core/Admin.h"
#include "platform/afx/Afx.h"
#include "platform/kits/CFlexGrid.h"

#include <memory>
#include <string>

class CAdminPopDlg : public CDialog {
 public:
  CAdminPopDlg(CAdmin* pAdmin, int adminId, const std::string& name, ObjectList classes, ObjectList rooms,
               CWnd* pParent = nullptr);
  CFlexGrid& ClassGrid() { return m_classes; }
  CFlexGrid& RoomGrid() { return m_rooms; }
  CAdminRightsModel* Model() { return m_model.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CAdmin* m_pAdmin;
  int m_adminId;
  std::string m_name;
  ObjectList m_classList, m_roomList;
  CFlexGrid m_classes, m_rooms;
  std::unique_ptr<CAdminRightsModel> m_model;
};

// The general page, shown as the sheet "%s 的属性" with OK, Cancel and Apply.
class CAdminProp : public CDialog {
 public:
  CAdminProp(CAdmin* pAdmin, const ADMININFO& record, CWnd* pParent = nullptr);
  CAdminGeneralModel& Model() { return m_model; }
  // Apply: TRUE when nothing was refused (the page is then unchanged).
  BOOL Apply();
  std::function<void()> onApplied;  // the list is filled again

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnApply();
  void OnModeChange();
  DECLARE_MESSAGE_MAP()

 private:
  void ReadControls();
  CAdmin* m_pAdmin;
  ADMININFO m_record;
  CAdminGeneralModel m_model;
};

class CAdminPropDlg : public CDialog {
 public:
  CAdminPropDlg(CAdmin* pAdmin, CWnd* pParent = nullptr);
  int m_nNewId = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CAdmin* m_pAdmin;
};

class CAdminPWDDlg : public CDialog {
 public:
  explicit CAdminPWDDlg(CWnd* pParent = nullptr);
  std::string m_strPassword;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CChangePWDDlg : public CDialog {
 public:
  explicit CChangePWDDlg(CWnd* pParent = nullptr);
  std::string m_strNew, m_strConfirm, m_strOld;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
