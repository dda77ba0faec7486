#include "console/rooms/RoomKindDialogs.h"

#include "COMMON/KelError.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/DevShatterTypeSet.h"
#include "console/rooms/MachineUi.h"
#include "console/rooms/RoomDialogs.h"
#include "console/rooms/RoomEditors.h"
#include "console/rooms/RoomKindDialogHelpers.h"
#include "console/rooms/RoomKindDlg.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

using namespace room_kind_dialogs;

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
