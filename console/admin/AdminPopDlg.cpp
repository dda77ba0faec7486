/*
 * Edits one administrator's rights as two clickable grids and five check boxes. OnInitDialog loads
 * the stored rows into m_model, which fills the grids and handles their clicks. OnOK passes the
 * boxes to the model, asks it for the changes and sends them row by row through CAdmin.
 */
#include "console/admin/AdminPopDlg.h"

#include "console/admin/res/AdminResource.h"
#include "console/core/FrameHost.h"
#include "platform/win/CodePage.h"

CAdminPopDlg::CAdminPopDlg(CAdmin* pAdmin, int adminId, const std::string& name, ObjectList classes, ObjectList rooms,
                           CWnd* pParent)
    : CDialog(IDD_ADMIN_RIGHTS, pParent),
      m_pAdmin(pAdmin),
      m_adminId(adminId),
      m_name(name),
      m_classList(std::move(classes)),
      m_roomList(std::move(rooms)) {}

// The model must exist before Setup fills the grids, and the click handlers are attached last,
// once there is something for them to act on. Without m_pAdmin the model starts from an empty set
// of rows.
BOOL CAdminPopDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1157, m_name);
  std::vector<POPEDOMREC> rows;
  if (m_pAdmin)
    m_pAdmin->QueryRights(m_adminId, rows);
  m_model = std::make_unique<CAdminRightsModel>(m_adminId, rows);
  m_classes.SubclassDlgItem(1072, this);
  m_rooms.SubclassDlgItem(1073, this);
  m_model->Setup(m_classes.Model(), m_classList, m_rooms.Model(), m_roomList);
  m_classes.Refresh();
  m_rooms.Refresh();
  m_classes.Model().onClick = [this] { m_model->ClickClasses(m_classes.Model()); };
  m_rooms.Model().onClick = [this] { m_model->ClickRooms(m_rooms.Model()); };
  for (int id : {CAdminRightsModel::kBoxReservation, CAdminRightsModel::kBoxCourses, CAdminRightsModel::kBoxQuery,
                 CAdminRightsModel::kBoxPasswords, CAdminRightsModel::kBoxClients})
    CheckDlgButton(id, m_model->GetBox(id) ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Boxes reach the model only here, so they must be copied before Changes is called. The dialog
// closes whatever SetRight returns.
void CAdminPopDlg::OnOK() {
  for (int id : {CAdminRightsModel::kBoxReservation, CAdminRightsModel::kBoxCourses, CAdminRightsModel::kBoxQuery,
                 CAdminRightsModel::kBoxPasswords, CAdminRightsModel::kBoxClients})
    m_model->SetBox(id, IsDlgButtonChecked(id) == BST_CHECKED);
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在设置管理员...");
  for (const auto& change : m_model->Changes(m_classes.Model(), m_rooms.Model())) {
    host->ShowWaitWindow(change.waitText);
    // A refused row is reported by SetRight; the others are still sent.
    m_pAdmin->SetRight(change.row);
  }
  host->HideWaitWindow();
  EndDialog(IDOK);
}
