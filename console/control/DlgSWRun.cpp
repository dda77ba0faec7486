#include "console/control/DlgSWRun.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogHelpers.h"
#include "console/control/ControlDialogs.h"
#include "console/control/FormatDisk.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

using namespace control_dialogs;

CDlgSWRun::CDlgSWRun(int id, std::string title, int mode, CCtrlLibManager* pMgr, CWnd* pParent)
    : CDialog(IDD_SW_RUN, pParent), m_id(id), m_title(std::move(title)), m_mode(mode), m_pMgr(pMgr) {}

CDlgSWRun::~CDlgSWRun() = default;

BOOL CDlgSWRun::OnInitDialog() {
  CListCtrl::CreateInPlace(this, 1380, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  m_list = std::make_unique<CListCtrl>();
  m_list->SubclassDlgItem(1380, this);
  m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  m_icons = std::make_unique<CIconList>();
  m_icons->Create(24, 24, ILC_COLORDDB | ILC_MASK, 200, 200);
  m_list->SetImageList(m_icons.get(), LVSIL_SMALL);
  const bool machine = m_mode == 1;
  const std::vector<std::pair<const char*, int>> columns =
      machine ? std::vector<std::pair<const char*, int>>{{"编号", 60},
                                                         {"软件名", 200},
                                                         {"安装路径", 150},
                                                         {"最近运行日期", 120},
                                                         {"运行次数", 100}}
              : std::vector<std::pair<const char*, int>>{
                    {"编号", 60}, {"软件名", 150}, {"安装该软件机器数", 150}, {"运行次数", 100}};
  for (std::size_t c = 0; c < columns.size(); ++c)
    m_list->InsertColumn(static_cast<int>(c), columns[c].first, LVCFMT_LEFT, columns[c].second);
  SetWindowText(machine ? "查看当前机器安装软件" : "查看当前机房安装软件");
  std::string message;
  std::vector<ListRow> rows;
  int status = 0;
  if (machine) {
    CKelSCache<KELPCSWINFO> map;
    status = m_pMgr->GetMachinePrograms(m_id, &map, &message);
    rows = CCtrlLibManager::MachineSoftwareRows(map);
  } else {
    CKelSCache<KELROOMSWINFO> map;
    status = m_pMgr->GetRoomPrograms(m_id, &map, &message);
    rows = CCtrlLibManager::RoomSoftwareRows(map);
  }
  if (status != 0)
    return TRUE;  // an empty list, and no count line
  int at = 0;
  for (const ListRow& r : rows) {
    int image = -1;
    if (!r.icon.empty())
      image = m_icons->AddIcon(r.iconId, r.icon.data(), static_cast<DWORD>(r.icon.size()));
    const int row = m_list->InsertItem(at++, r.cells[0].c_str(), image);
    for (std::size_t c = 1; c < r.cells.size(); ++c)
      m_list->SetItemText(row, static_cast<int>(c), r.cells[c]);
    m_list->SetItemData(row, static_cast<DWORD_PTR>(r.data));
  }
  SetDlgItemText(1157, m_title + "   软件总数:" + std::to_string(rows.size()));
  return TRUE;
}
