#include "console/rooms/RoomKindDialogs.h"

#include "COMMON/KelError.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/MachineUi.h"
#include "console/rooms/RoomDialogs.h"
#include "console/rooms/RoomEditors.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

namespace {

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void SayStatus(int status) {
  Say(GetErrorText(static_cast<LONG>(status)));
}

}  // namespace

void RegisterRoomKindTemplates() {
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_DAMAGE_TYPES, "设备损坏类别设置", 200, 150,
                  {DlgStatic("类别名称:"), DlgEdit(1157).Limit(31).SameRow(), DlgListBox(1231).Size(180, 90),
                   DlgButton(1232, "添加").InButtons(), DlgButton(1234, "修改").InButtons(),
                   DlgButton(1233, "删除").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));
  AfxRegisterDialogTemplate(
      DlgTemplate(IDD_ROOM_KIND, "新建机房类别", 200, 110,
                  {DlgStatic("编号:"), DlgEdit(1008, ES_NUMBER).SameRow(), DlgStatic("名称:"),
                   DlgEdit(1010).Limit(31).SameRow(), DlgStatic("说明:"), DlgEdit(1012).Limit(31).SameRow(),
                   DlgDefButton(IDOK, "确定").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));
}

BOOL FillRoomKindList(CRookManListView* list, const CRoomKinds& kinds) {
  if (!list || list->GetLayout() != 78)
    return FALSE;
  CListCtrl& ctrl = list->GetListCtrl();
  ctrl.DeleteAllItems();
  int row = 0;
  for (const ROOMKIND& k : kinds.Kinds()) {
    const std::vector<std::string> t = CRoomKinds::RowTexts(k);
    const int r = list->SetCellText(row++, 0, t[0], 3);
    for (int c = 1; c < static_cast<int>(t.size()); ++c)
      list->SetCellText(r, c, t[c]);
    ctrl.SetItemData(r, static_cast<DWORD_PTR>(k.number));
  }
  return TRUE;
}

CRoomKindDlg::CRoomKindDlg(CRoomKinds* pKinds, ROOMKIND* rec, bool isNew, CWnd* pParent)
    : CDialog(IDD_ROOM_KIND, pParent), m_pKinds(pKinds), m_rec(rec), m_new(isNew) {}

BOOL CRoomKindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1008, std::to_string(m_new && m_rec->number == 0 ? 1 : m_rec->number));
  if (!m_new) {
    SetWindowText("修改机房类别");
    SetDlgItemText(1010, GbkFieldToUtf8(m_rec->name));
    SetDlgItemText(1012, GbkFieldToUtf8(m_rec->note));
    if (CWnd* number = GetDlgItem(1008))
      number->EnableWindow(FALSE);
  }
  GotoDlgCtrl(GetDlgItem(1010));
  return FALSE;
}

void CRoomKindDlg::OnOK() {
  RoomKindInput in;
  if (!ReadDlgNumber(*this, 1008, &in.number))
    in.number = -1;
  in.name = GetDlgItemText(1010);
  in.note = GetDlgItemText(1012);
  const std::string refused = CheckRoomKind(in);
  if (!refused.empty()) {
    Say(refused);
    return;
  }
  ROOMKIND rec = RoomKindRecord(in);
  if (!m_new) {
    *m_rec = rec;
    EndDialog(IDOK);
    return;
  }
  const int status = m_pKinds->Create(&rec);
  if (status != 0) {
    // The values stay for another try.
    SayStatus(status);
    Say("创建机房类别失败！");
    return;
  }
  ++m_created;
  if (onCreated)
    onCreated();
  SetDlgItemText(1008, std::to_string(in.number + 1));
  SetDlgItemText(1010, "");
  SetDlgItemText(1012, "");
  GotoDlgCtrl(GetDlgItem(1010));
}

BOOL RunRoomKindCommand(CRoomKinds& kinds, CRookManListView* list, IMachineUi& ui, UINT command) {
  std::vector<SELECTEDITEM> rows = list ? list->GetSelectedItems(0) : std::vector<SELECTEDITEM>{};
  switch (command) {
    case 41002: {
      ROOMKIND rec{};
      CRoomKindDlg dlg(&kinds, &rec, true, list);
      dlg.onCreated = [&] { FillRoomKindList(list, kinds); };
      dlg.DoModal();
      return TRUE;
    }
    case 41003: {
      const ROOMKIND* found = rows.size() == 1 ? kinds.Find(static_cast<int>(rows[0].ItemData)) : nullptr;
      if (!found)
        return TRUE;
      ROOMKIND rec = *found;
      CRoomKindDlg dlg(&kinds, &rec, false, list);
      if (dlg.DoModal() != IDOK)
        return TRUE;
      const int status = kinds.Modify(rec);
      if (status != 0)
        SayStatus(status);
      FillRoomKindList(list, kinds);
      return TRUE;
    }
    case 41004: {
      if (rows.empty())
        return TRUE;
      std::vector<std::string> names;
      for (const SELECTEDITEM& r : rows)
        names.push_back(GbkFieldToUtf8(r.Text));
      if (!ui.ConfirmRows("您将删除下列机房类别，按【确认】后将不能恢复，若不想删除请按【取消】", names))
        return TRUE;
      for (const SELECTEDITEM& r : rows) {
        const int status = kinds.Delete(static_cast<int>(r.ItemData));
        if (status != 0)
          SayStatus(status);
      }
      FillRoomKindList(list, kinds);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// ---- 设备损坏类别设置 ----

CDevShatterTypeSet::CDevShatterTypeSet(CWnd* pParent) : CDialog(IDD_DAMAGE_TYPES, pParent) {}

BOOL CDevShatterTypeSet::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list = ListDamageTypes();
  Refill();
  return TRUE;
}

void CDevShatterTypeSet::Refill() {
  auto* list = static_cast<CListBox*>(GetDlgItem(1231));
  if (!list)
    return;
  list->ResetContent();
  for (const auto& [id, name] : m_list)
    list->SetItemData(list->AddString(name), static_cast<DWORD_PTR>(id));
}

BOOL CDevShatterTypeSet::OnCommand(WPARAM wParam, LPARAM lParam) {
  auto* list = static_cast<CListBox*>(GetDlgItem(1231));
  switch (LOWORD(wParam)) {
    case 1232:
      OnAdd();
      return TRUE;
    case 1234:
      OnModify();
      return TRUE;
    case 1233:
      OnDelete();
      return TRUE;
    case 1231:
      if (list && list->GetCurSel() >= 0)
        SetDlgItemText(1157, list->GetText(list->GetCurSel()));
      break;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDevShatterTypeSet::OnAdd() {
  const std::string name = GetDlgItemText(1157);
  const std::string refused = CheckDamageTypeName(name, m_list, -1);
  if (refused == "-")
    return;
  if (!refused.empty()) {
    Say(refused);
    return;
  }
  int id = 0;
  if (AddDamageType(name, &id) != 0)
    return;
  m_list.emplace_back(id, name);
  Refill();
  SetDlgItemText(1157, "");
}

void CDevShatterTypeSet::OnModify() {
  auto* list = static_cast<CListBox*>(GetDlgItem(1231));
  const std::string name = GetDlgItemText(1157);
  if (GbkLength(name) >= 32) {
    Say("类别最长不能超过31个字符");
    return;
  }
  const int sel = list ? list->GetCurSel() : -1;
  if (sel < 0 || sel >= static_cast<int>(m_list.size())) {
    Say("未选择设备损坏类别");
    return;
  }
  const std::string refused = CheckDamageTypeName(name, m_list, sel);
  if (refused == "-")
    return;
  if (!refused.empty()) {
    Say(refused);
    return;
  }
  if (AfxMessageBox("确实要将设备损坏类别[" + m_list[sel].second + "]改名为[" + name + "]吗?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (ModifyDamageType(m_list[sel].first, name) != 0)
    return;
  m_list[sel].second = name;
  Refill();
  SetDlgItemText(1157, "");
}

void CDevShatterTypeSet::OnDelete() {
  auto* list = static_cast<CListBox*>(GetDlgItem(1231));
  const int sel = list ? list->GetCurSel() : -1;
  if (sel < 0 || sel >= static_cast<int>(m_list.size())) {
    Say("未选择设备损坏类别");
    return;
  }
  if (AfxMessageBox("确实要删除设备损坏类别[" + m_list[sel].second + "]吗?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (DeleteDamageType(m_list[sel].first) != 0)
    return;
  m_list.erase(m_list.begin() + sel);
  Refill();
}
