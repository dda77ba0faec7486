#include "console/rooms/SiteViews.h"

#include "console/core/FrameHost.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/rooms/AutoCreatePC.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineText.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/RoomDialogs.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"

#include <arpa/inet.h>

namespace {

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The rows, the item data and the status text of a list.
// `images`, when given, holds each row's image instead of `image`.
BOOL WriteRows(CMachineViewUi& ui, int layout, const std::vector<std::pair<std::vector<std::string>, DWORD>>& rows,
               int image, const std::string& caption, const std::vector<int>* images = nullptr) {
  CRookManListView* list = ui.List();
  if (!list || list->GetLayout() != layout)
    return FALSE;
  CListCtrl& ctrl = list->GetListCtrl();
  ctrl.DeleteAllItems();
  int row = 0;
  for (const auto& [texts, data] : rows) {
    const int rowImage = images && row < static_cast<int>(images->size()) ? (*images)[row] : image;
    const int r = list->SetCellText(row++, 0, texts.empty() ? std::string() : texts[0], rowImage);
    for (int c = 1; c < static_cast<int>(texts.size()); ++c)
      list->SetCellText(r, c, texts[c]);
    ctrl.SetItemData(r, data);
  }
  ui.SetCaption(caption);
  return TRUE;
}

// Layout 88: the sites of a kind.
BOOL WriteSiteRows(CSiteManager& sites, CMachineViewUi& ui, int kind) {
  std::vector<std::pair<std::vector<std::string>, DWORD>> rows;
  for (int id : sites.SiteIds(kind))
    rows.push_back({CSiteManager::SiteRowTexts(*sites.GetSite(id)), static_cast<DWORD>(id)});
  const std::string caption = "站点      总站点数:" + std::to_string(rows.size());
  return WriteRows(ui, 88, rows, kind == 2 ? 106 : 105, caption);
}

int CurrentNodeData(CMachineViewUi& ui) {
  TREENODEREC node{};
  return ui.GetCurrentNode(&node) ? static_cast<int>(node.ItemData) : 0;
}

void FillCombo(CComboBox* combo, std::initializer_list<std::pair<const char*, int>> entries, int selected) {
  if (!combo)
    return;
  int index = 0;
  for (const auto& [text, data] : entries) {
    const int i = combo->AddString(text);
    combo->SetItemData(i, static_cast<DWORD_PTR>(data));
    if (data == selected)
      index = i;
  }
  combo->SetCurSel(index);
}

int ComboData(const CDialog& dlg, int id) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  return combo && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 0;
}

int OwnLevel(const CSiteManager& sites, int ownSite) {
  const KELSTATION* own = sites.GetSite(ownSite);
  return own ? (*own)[3].Value() : 0;
}

// The text fields of the editor: control, field.
const std::pair<int, int> kTextFields[] = {{1358, 1}, {1353, 4},  {1354, 7}, {1355, 8},
                                           {1356, 9}, {1357, 10}, {1003, 11}};

}  // namespace

void RegisterSiteTemplates() {
  AfxRegisterDialogTemplate(DlgTemplate(IDD_STATION, "新建站点", 240, 230,
                                        {DlgStatic("站点名称:"),
                                         DlgEdit(1358).Limit(63).SameRow(),
                                         DlgStatic("站点编号:"),
                                         DlgEdit(1359, ES_NUMBER).SameRow(),
                                         DlgStatic("站点类别:"),
                                         DlgCombo(1191).Disabled().SameRow(),
                                         DlgStatic("站点级别:"),
                                         DlgCombo(1192).SameRow(),
                                         DlgStatic("IP地址:"),
                                         DlgIpAddress(1360).SameRow(),
                                         DlgStatic("站点位置:"),
                                         DlgEdit(1353).Limit(63).SameRow(),
                                         DlgStatic("负责人:"),
                                         DlgEdit(1354).Limit(31).SameRow(),
                                         DlgStatic("电话:"),
                                         DlgEdit(1355).Limit(31).SameRow(),
                                         DlgStatic("手机:"),
                                         DlgEdit(1356).Limit(31).SameRow(),
                                         DlgStatic("邮箱:"),
                                         DlgEdit(1357).Limit(63).SameRow(),
                                         DlgStatic("说明:"),
                                         DlgEdit(1003).Limit(63).SameRow(),
                                         DlgDefButton(IDOK, "确定").InButtons(),
                                         DlgButton(IDCANCEL, "关闭").InButtons()}));
}

DWORD SiteTextColour(const std::string& text) {
  if (text == "在线")
    return 0xFF0000;
  if (text == "离线")
    return 0x808080;
  return CMachine::MachineStateColour(text);
}

BOOL ShowSites(CSiteManager& sites, CMachineViewUi& ui, int kind) {
  if (kind == 1) {
    for (int id : sites.SiteIds(1))
      sites.LoadBranchSites(id);  // the state column tells how it went
  }
  return WriteSiteRows(sites, ui, kind);
}

BOOL ShowOnlineSites(CSiteManager& sites, CMachineViewUi& ui) {
  const int below = CurrentNodeData(ui);
  for (int id : sites.SiteIds(1))
    if (below == 0 || id == below)
      sites.LoadBranchSites(id);
  std::vector<std::pair<std::vector<std::string>, DWORD>> rows;
  std::vector<int> images;  // e-reading rooms 106, other sites 105
  for (int id : sites.OnlineSiteIds(below)) {
    const CKelStruct<KELSTATION>& s = *sites.GetSite(id);
    rows.push_back({CSiteManager::OnlineRowTexts(s), static_cast<DWORD>(id)});
    images.push_back(s[5].Value() == 2 ? 106 : 105);
  }
  const std::string caption = "站点      总站点数:" + std::to_string(rows.size());
  return WriteRows(ui, 99, rows, 105, caption, &images);
}

BOOL AddSiteTreeNodes(CSiteManager& sites, CMachineViewUi& ui) {
  CRookManTreeView* view = ui.Tree();
  if (!view)
    return FALSE;
  CTreeCtrl& tree = view->GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  if (!caret)
    return FALSE;
  if (view->GetItemImage(caret) == 106)
    return TRUE;  // a reading room has no sites below it
  const int below = static_cast<int>(tree.GetItemData(caret));
  view->DeleteChildren(caret);
  for (int id : sites.OnlineSiteIds(below)) {
    if (id == below)
      continue;
    const CKelStruct<KELSTATION>* s = sites.GetSite(id);
    HTREEITEM item = view->InsertNode(sites.GetSiteName(id), (*s)[5].Value() == 2 ? 106 : 105, caret);
    view->SetNodeData(item, static_cast<DWORD_PTR>(id));
  }
  return TRUE;
}

BOOL ShowSitePcs(CSiteManager& sites, CMachineViewUi& ui) {
  const int site = CurrentNodeData(ui);
  if (sites.LoadSitePcs(site) != 0)
    Say(sites.LastError());
  std::vector<std::pair<std::vector<std::string>, DWORD>> rows;
  for (const auto& [key, pc] : sites.SitePcs())
    rows.push_back({sites.PcRowTexts(pc), static_cast<DWORD>(pc[2].Value())});
  return WriteRows(ui, 100, rows, 4, "机器      总机器数:" + std::to_string(rows.size()));
}

BOOL ReloadSites(CSiteManager& sites, CMachineViewUi& ui) {
  if (sites.LoadSites() != 0) {
    Say(sites.LastError());
    return TRUE;
  }
  for (int id : sites.SiteIds(1))
    if (sites.LoadBranchSites(id) != 0)
      Say(sites.LastError());
  return WriteSiteRows(sites, ui, 1);
}

// ---- the editor ----

CDlgStation::CDlgStation(CSiteManager* pSites, CKelStruct<KELSTATION>* site, bool isNew, int ownSite, int ownLevel,
                         CWnd* pParent)
    : CDialog(IDD_STATION, pParent),
      m_pSites(pSites),
      m_site(site),
      m_new(isNew),
      m_ownSite(ownSite),
      m_ownLevel(ownLevel) {}

BOOL CDlgStation::OnInitDialog() {
  CDialog::OnInitDialog();
  KELSTATION& s = *m_site;
  const int kind = s[5].Value() == 2 ? 2 : 1;
  SetWindowText(!m_new ? "修改站点信息" : kind == 2 ? "新建电子阅览室" : "新建支服务器");
  FillCombo(static_cast<CComboBox*>(GetDlgItem(1191)), {{"分服务器", 1}, {"电子阅览室", 2}}, kind);
  const int level = kind == 2 && m_new ? m_ownLevel : s[3].Value();
  FillCombo(static_cast<CComboBox*>(GetDlgItem(1192)), {{"省分中心", 2}, {"地市级支中心", 4}, {"县级支中心", 6}},
            level);
  if (kind == 2)
    if (CWnd* levelCombo = GetDlgItem(1192))
      levelCombo->EnableWindow(FALSE);
  if (!m_new) {
    SetDlgItemText(1359, std::to_string(CSiteManager::SiteNumber(kind, s[0].Value())));
    if (CWnd* number = GetDlgItem(1359))
      number->EnableWindow(FALSE);
    for (const auto& [id, field] : kTextFields)
      SetDlgItemText(id, s[field].TextUtf8());
    in_addr a{};
    if (auto* ip = static_cast<CIPAddressCtrl*>(GetDlgItem(1360));
        ip && inet_pton(AF_INET, s[2].TextUtf8().c_str(), &a))
      ip->SetAddress(ntohl(a.s_addr));
  } else {
    SetDlgItemText(1359, "1");
  }
  return TRUE;
}

bool CDlgStation::ReadInto(CKelStruct<KELSTATION>* site) {
  long long number = 0;
  if (!ReadDlgNumber(*this, 1359, &number) || number < 1 || number > 999999999) {
    Say(RangeText(1, 999999999));
    GotoDlgCtrl(GetDlgItem(1359));
    return false;
  }
  KELSTATION& s = *site;
  const int kind = ComboData(*this, 1191);
  auto setNumber = [](KelField& f, LONG v) {
    if (!f.IsLocked())
      f.SetValue(v);
  };
  setNumber(s[0], CSiteManager::SiteId(kind, m_ownSite, static_cast<int>(number)));
  setNumber(s[3], ComboData(*this, 1192));
  setNumber(s[5], kind);
  for (const auto& [id, field] : kTextFields)
    if (!s[field].IsLocked())
      s[field].SetTextUtf8(GetDlgItemText(id));
  DWORD ip = 0;
  if (auto* ctl = static_cast<CIPAddressCtrl*>(GetDlgItem(1360)))
    ctl->GetAddress(ip);
  if (!s[2].IsLocked())
    s[2].SetTextUtf8(ip ? DottedIpText(ip) : std::string());
  return true;
}

void CDlgStation::OnOK() {
  if (!m_new) {
    if (ReadInto(m_site))
      EndDialog(IDOK);
    return;
  }
  CKelStruct<KELSTATION> site = *m_site;
  if (!ReadInto(&site))
    return;
  if (m_pSites->GetSite(site[0].Value())) {
    Say("编号已存在！");
    return;
  }
  if (m_pSites->SaveSite(site) != 0) {
    Say(m_pSites->LastError());
    Say("创建站点失败！");
    return;
  }
  ++m_created;
  if (onCreated)
    onCreated();
  long long number = 0;
  ReadDlgNumber(*this, 1359, &number);
  SetDlgItemText(1359, std::to_string(number + 1));
  for (const auto& [id, field] : kTextFields)
    SetDlgItemText(id, "");
  if (auto* ctl = static_cast<CIPAddressCtrl*>(GetDlgItem(1360)))
    ctl->SetAddress(0);
  GotoDlgCtrl(GetDlgItem(1358));
}

BOOL RunSiteCommand(CSiteManager& sites, CMachineViewUi& ui, UINT command) {
  const int ownSite = GetFrameHost()->GetCurrentSiteId();
  CRookManListView* list = ui.List();
  auto refill = [&] {
    TREENODEREC node{};
    const int nodeKind = ui.GetCurrentNode(&node) ? node.NodeKind : 0;
    WriteSiteRows(sites, ui, nodeKind == 454 ? 2 : 1);
  };
  switch (command) {
    case 43101:
    case 43104: {
      CKelStruct<KELSTATION> site;
      site[5].SetValue(command == 43104 ? 2 : 1);
      site[6].SetValue(1);
      CDlgStation dlg(&sites, &site, true, ownSite, OwnLevel(sites, ownSite), list);
      dlg.onCreated = refill;
      dlg.DoModal();
      return TRUE;
    }
    case 43103: {
      const std::vector<DWORD> rows = ui.GetSelectedRows();
      const CKelStruct<KELSTATION>* found = rows.size() == 1 ? sites.GetSite(static_cast<int>(rows[0])) : nullptr;
      if (!found)
        return TRUE;
      CKelStruct<KELSTATION> site = *found;
      CDlgStation dlg(&sites, &site, false, ownSite, OwnLevel(sites, ownSite), list);
      if (dlg.DoModal() != IDOK)
        return TRUE;
      if (sites.SaveSite(site) != 0)
        Say(sites.LastError());
      refill();
      return TRUE;
    }
    case 43102: {
      const std::vector<DWORD> rows = ui.GetSelectedRows();
      if (rows.empty())
        return TRUE;
      std::vector<std::string> names;
      for (DWORD id : rows)
        names.push_back(sites.GetSiteName(static_cast<int>(id)));
      if (!ui.ConfirmRows("您将删除下列站点，按【确认】后将不能恢复，若不想删除请按【取消】", names))
        return TRUE;
      for (DWORD id : rows)
        if (sites.DeleteSite(static_cast<int>(id)) != 0)
          Say(sites.LastError());
      refill();
      return TRUE;
    }
    default:
      return FALSE;
  }
}
