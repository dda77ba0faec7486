/*
 * Connects the card desk to the console's operation table. BindCardDeskArea registers handlers
 * that open dialogs or fill the list of swiped-in users, and those dialogs reach other areas
 * through the same bindings. List commands go through a short-lived CCardUserScreen, which gives
 * CCardUserManager::OnCommand its message boxes, wait window and list. ShownList() holds the list
 * that fills, commands and dialogs share. The handlers keep the manager by pointer and the
 * bindings by reference, so both must outlive them.
 */
#include "console/carddesk/CardDeskBindings.h"

#include "COMMON/records/RoomRecords.h"
#include "console/carddesk/CardDeskAccounts.h"
#include "console/carddesk/CardDeskDialogs.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskCall.h"
#include "console/core/MgrBindings.h"
#include "console/core/ObjectNameList.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"

#include <cstring>
#include <memory>

namespace {

const char kUsersArea[] = "用户与帐户";

// Gives null for a null view and for a view of another kind, so test the result before use.
CRookManListView* ListOf(const MgrCall& call) {
  return dynamic_cast<CRookManListView*>(call.view);
}

// The list of the swiped-in users shown last.
CRookManListView*& ShownList() {
  // Returned by reference, so callers can set the pointer as well as read it; it is null until a
  // fill or a command supplies a list.
  static CRookManListView* s_list = nullptr;
  return s_list;
}

void WriteRows(CRookManListView* list, const CardUserFill& fill) {
  if (!list)
    return;
  CListCtrl& ctrl = list->GetListCtrl();
  ctrl.DeleteAllItems();
  int row = 0;
  for (const CardUserRow& r : fill.rows) {
    // The remaining cells and the item data go to the index returned here, not to the requested
    // row, so they stay together wherever the list put it. Each row needs at least one cell.
    const int index = list->SetCellText(row++, 0, r.cells[0]);
    for (std::size_t c = 1; c < r.cells.size(); ++c)
      list->SetCellText(index, static_cast<int>(c), r.cells[c]);
    ctrl.SetItemData(index, r.itemData);
  }
  list->SetStatusText(fill.status);
}

// An operation that is unbound but belongs to an area marked as waiting is still passed on, so the
// bindings can answer for that area. With neither, the result is FALSE and the call is left
// untouched.
BOOL CallBound(CMgrBindings& bindings, MgrCall& call) {
  return bindings.IsBound(call.op) || !bindings.WaitingArea(call.op).empty() ? bindings.Call(call) : FALSE;
}

// If nothing answers the call, the list stays empty and so does the result.
std::vector<std::pair<int, std::string>> RoomsOf(CMgrBindings& bindings) {
  ObjectNameList list;
  MgrCall call;
  call.op = MgrOp::MachineGetRoomList;
  call.SetData(&list);
  CallBound(bindings, call);
  std::vector<std::pair<int, std::string>> rooms;
  for (const auto& e : list.entries)
    rooms.emplace_back(e.id, e.name);
  return rooms;
}

// Carries out the user-interface side of one command. It keeps just two references, and its
// dialogs take ShownList() as parent at the moment they open.
class CCardUserScreen : public ICardUserScreen {
 public:
  CCardUserScreen(CCardUserManager& manager, CMgrBindings& bindings) : m_manager(manager), m_bindings(bindings) {}
  std::vector<DWORD> SelectedRows() override {
    std::vector<DWORD> rows;
    if (CRookManListView* list = ShownList()) {
      // Item data identifies a user across refills, whereas a row index may point to someone else
      // after WriteRows has rebuilt the list.
      for (const SELECTEDITEM& s : list->GetSelectedItems(0))
        rows.push_back(s.ItemData);
    }
    return rows;
  }
  void Message(const std::string& text) override { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }
  bool AskOkCancel(const std::string& text) override {
    return AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
  }
  bool Confirm(const std::vector<std::string>& names, const std::string& prompt) override {
    struct Entry {
      std::int32_t id;
      char name[64];
    };
    // Sized in full before addresses are taken, because growing the vector would move the entries
    // and leave the pointers dangling. The dialog receives untyped pointers and the size of the
    // name, so the layout of Entry is part of the contract with it.
    std::vector<Entry> entries(names.size());
    std::vector<const void*> pointers;
    for (std::size_t i = 0; i < names.size(); ++i) {
      entries[i] = Entry{static_cast<std::int32_t>(i), {}};
      CopyToGbkField(entries[i].name, names[i]);
      pointers.push_back(&entries[i]);
    }
    CConfirmDlg dlg(&pointers, ShownList(), sizeof(Entry::name));
    dlg.m_strPrompt = prompt;
    return dlg.DoModal() == IDOK;
  }
  void ShowWait(const std::string& text) override { GetFrameHost()->ShowWaitWindow(text); }
  void HideWait() override { GetFrameHost()->HideWaitWindow(); }
  // Rewrites the list from what the manager already holds; Load is not called here.
  void Refill() override { WriteRows(ShownList(), m_manager.Rows()); }
  bool ChooseRoom(int* roomId) override {
    CCardSelRoomDlg dlg(RoomsOf(m_bindings), ShownList());
    if (dlg.DoModal() != IDOK)
      return false;
    *roomId = dlg.m_roomId;
    return true;
  }
  void RunExtension(const std::string& trueName, const std::function<bool(int)>& ok) override {
    CDlgAddThisTime dlg(trueName, ok, ShownList());
    dlg.DoModal();
  }
  bool AskLogonName(std::string* name) override {
    // The template belongs to another area, so its presence is checked before the dialog is built;
    // without it the user gets a message and the command sees a cancel.
    if (!AfxFindDialogTemplate(IDD_CUR_USER_FIND_DESK)) {
      Message(NotBuiltText(kUsersArea));
      return false;
    }
    CFindLogon dlg(ShownList());
    if (dlg.DoModal() != IDOK)
      return false;
    *name = dlg.m_name;
    return true;
  }
  void SelectRow(DWORD itemData) override {
    CRookManListView* list = ShownList();
    if (!list)
      return;
    const int row = list->FindRowByItemData(itemData);
    // A negative row means the user is not in the list, and the present selection then stays.
    if (row >= 0) {
      list->SelectRow(row);
      list->GetListCtrl().EnsureVisible(row, FALSE);
      list->SetFocus();
    }
  }

 private:
  // The users area's find dialog (263): a logon name.
  class CFindLogon : public CDialog {
   public:
    explicit CFindLogon(CWnd* parent) : CDialog(IDD_CUR_USER_FIND_DESK, parent) {}
    std::string m_name;

   protected:
    void OnOK() override {
      m_name = GetDlgItemText(IDC_FIND_LOGON);
      if (m_name.empty()) {
        AfxMessageBox("请输入用户名", MB_OK | MB_ICONINFORMATION);
        // Returning without EndDialog keeps the dialog open for another try.
        return;
      }
      EndDialog(IDOK);
    }
  };

  CCardUserManager& m_manager;
  CMgrBindings& m_bindings;
};

CardLoginServices LoginServices(CCardUserManager* pCardUser, ICardDeskAccounts* accounts, CMgrBindings& bindings) {
  CFrameHost* host = GetFrameHost();
  CardLoginServices s;
  // Registration is attempted at each opening until it has succeeded. If it fails, the dialog
  // still opens, with a null registration.
  if (pCardUser && !pCardUser->IsRegistered())
    pCardUser->RegisterConsole(CAdmin::GetComputerName());
  s.registration = pCardUser && pCardUser->IsRegistered() ? &pCardUser->Registration() : nullptr;
  s.findMachine = [&bindings](const std::string& note) {
    std::string text = note;
    MgrCall call;
    call.op = MgrOp::MachineFindMachineByNote;
    call.SetData(&text);
    return CallBound(bindings, call) ? static_cast<int>(call.answer) : 0;
  };
  // The handler gets the address of the caller's card, so what it changes there is seen by the
  // caller. An unanswered call gives the status CRookUserAccounts uses for a missing manager.
  s.swipe = [&bindings](CARDUSER& card) -> DWORD {
    MgrCall call;
    call.op = MgrOp::CardTermSwipeLogin;
    call.SetData(&card);
    return CallBound(bindings, call) ? static_cast<DWORD>(call.answer) : 0x1000001;
  };
  s.modify = [accounts](const USERACCOUNT& account) { return accounts ? accounts->Modify(account) : 0x1000001; };
  s.swipeOption = host->ReadIniInt("OPTION", "刷卡模式", 0);
  s.picFolder = GetProgramDirectory() + "Pic";
  return s;
}

void RunSwipeLogin(CARDUSER& card, CCardUserManager* pCardUser, ICardDeskAccounts* accounts, CMgrBindings& bindings,
                   CWnd* parent) {
  CFrameHost* host = GetFrameHost();
  CCardUserLoginModel model(card, host->GetSystemModeWord());
  // The dialog keeps a pointer to the model; both are locals here, and the modal run ends before
  // either is destroyed.
  CCardUserLogin dlg(&model, LoginServices(pCardUser, accounts, bindings),
                     host->ReadIniInt("OPTION", "人工指定机器", 0) != 0, parent);
  dlg.DoModal();
}

}  // namespace

namespace {

// The refresh and properties of the card users' node, and their pushes.
void RegisterCardDeskTables(CMgrBindings& bindings, CCardUserManager* pCardUser) {
  bindings.NodeKinds().SetReload(51, MgrOp::CardUserReload);
  bindings.NodeKinds().SetProperties(51, NodeProperties::General(), NodeProperties{});
  if (pCardUser)
    bindings.Pushes().Bind(0x2E0000, [pCardUser](const NETNOTIFY* n) { return pCardUser->OnServerNotify(n); });
}

}  // namespace

void BindCardDeskArea(CMgrBindings& bindings, CCardUserManager* pCardUser, CRookUser* pUser) {
  RegisterCardDeskResources();
  RegisterCardDeskTables(bindings, pCardUser);
  ShownList() = nullptr;  // a list of an earlier binding is gone with its frame
  static std::unique_ptr<CRookUserAccounts> s_accounts;
  // The handlers below hold the raw pointer, so a static owner keeps the adapter alive after this
  // function returns. Binding again destroys the old adapter, so handlers from the earlier binding
  // must be replaced as well. A null pUser is allowed: the adapter then answers 0x1000001.
  s_accounts = std::make_unique<CRookUserAccounts>(pUser);
  ICardDeskAccounts* accounts = s_accounts.get();

  bindings.Bind(MgrOp::UserOpenCardLogin, [pCardUser, accounts, &bindings](MgrCall& call) {
    CardDeskLookup* lookup = call.Data<CardDeskLookup>();
    if (!lookup || !lookup->card)
      return FALSE;
    RunSwipeLogin(*lookup->card, pCardUser, accounts, bindings, call.view);
    return TRUE;
  });
  bindings.Bind(MgrOp::CardDeskOpen, [pCardUser, accounts, &bindings](MgrCall& call) {
    CFrameHost* host = GetFrameHost();
    CCardUserDepModel model(call.arg, accounts, host->ReadIniInt("OPTION", "KEEPLOGONNAME", 0));
    CWnd* parent = call.view;
    // The opener captures parent by value and not the call, and is stored in a model that lives as
    // long as this handler runs.
    model.SetSwipeLoginOpener([pCardUser, accounts, &bindings, parent](CARDUSER& card) {
      RunSwipeLogin(card, pCardUser, accounts, bindings, parent);
    });
    model.SetUserAction([&bindings](int mode, USERACCOUNT& user) {
      MgrCall action;
      action.op = MgrOp::UserCardDeskAction;
      action.arg = mode;
      action.SetData(&user);
      CallBound(bindings, action);
    });
    CCardUserDep dlg(&model, pCardUser, parent);
    dlg.DoModal();
    if (CRookManListView* list = ShownList())
      list->SetFocus();
    return TRUE;
  });
  bindings.Bind(MgrOp::CardDeskTransfer, [accounts](MgrCall& call) {
    CICTransferDlg dlg(accounts, call.view);
    dlg.DoModal();
    return TRUE;
  });
  // The three dialog operations above work without a card-user manager; the list, its commands and
  // the room names need one and are left unbound.
  if (!pCardUser) {
    bindings.MarkCommandsWaiting(RookManagerId::CardUser, "刷卡用户");
    return;
  }
  pCardUser->SetRoomNameLookup([&bindings](int roomId, std::string* name) -> BOOL {
    WRENPCROOM room{};
    MgrCall call;
    call.op = MgrOp::MachineFindRoomById;
    call.arg = roomId;
    call.SetData(&room);
    // IsBound is tested directly instead of using CallBound, so a machine area that is still
    // waiting is not called just to look up a name.
    if (!bindings.IsBound(MgrOp::MachineFindRoomById) || !bindings.Call(call))
      return FALSE;
    *name = GbkFieldToUtf8(room.name);
    return TRUE;
  });
  // Serves both the first fill and the reload of node 51. The list is recorded before loading, so
  // later commands and refills act on it.
  auto fill = [pCardUser](MgrCall& call) {
    CRookManListView* list = ListOf(call);
    if (!list)
      return FALSE;
    ShownList() = list;
    GetFrameHost()->ShowWaitWindow("处理中...");
    pCardUser->Load();
    GetFrameHost()->HideWaitWindow();
    WriteRows(list, pCardUser->Rows());
    return TRUE;
  };
  bindings.Bind(MgrOp::CardUserFillListView, fill);
  bindings.Bind(MgrOp::CardUserReload, fill);
  // The commands of the swiped-in users: popup 24 刷卡用户管理 of the node and
  // popup 15 刷卡用户 of its rows; the right is the manager's (262/3).
  const struct {
    UINT id;
    const char* text;
    std::vector<int> popups;
    bool checked;
    int rows;  // 0 any, 1 one or more, 2 exactly one
    int group;
  } commands[] = {
      {35504, "选择查看机房", {24, 15}, true, 0, 1}, {35502, "查找用户", {24, 15}, false, 0, 1},
      {35503, "强制下机", {15}, true, 1, 2},         {35506, "让选中用户下机", {24}, true, 0, 2},
      {35501, "全部用户下机", {24, 15}, true, 0, 2}, {35507, "上机续时", {15}, true, 2, 3},
  };
  for (const auto& c : commands) {
    CommandRow row;
    row.id = c.id;
    row.text = c.text;
    row.popups = c.popups;
    row.group = c.group;
    row.area = "刷卡用户";
    // 35502, the user search, is the one unchecked command and keeps the default right.
    if (c.checked) {
      row.right.group = 262;
      row.right.bit = 3;
    }
    // Copied out of the table because the stored lambda outlives both the loop and the table.
    const int rows = c.rows;
    // With three rows selected, 35503 (rows 1) is enabled and 35507 (rows 2) is not; with none
    // selected, 35502 (rows 0) still is.
    row.enabled = [rows](const CommandContext& ctx) {
      return rows == 0 || (rows == 1 ? ctx.selectedRows > 0 : ctx.selectedRows == 1);
    };
    row.handler = [pCardUser, &bindings](UINT id, const CommandContext&) {
      // A fresh screen for each command is enough, since the list is kept in ShownList().
      // pCardUser cannot be null here because of the early return above.
      CCardUserScreen screen(*pCardUser, bindings);
      pCardUser->OnCommand(id, screen);
      return TRUE;
    };
    bindings.Commands().Add(std::move(row));
  }
  bindings.BindCommands(RookManagerId::CardUser, [pCardUser, &bindings](MgrCall& call) {
    // The list a command comes from becomes the shown one before the command runs, so selection
    // and refill apply to it. A view of another kind leaves the previous list in place.
    if (CRookManListView* list = ListOf(call))
      ShownList() = list;
    CCardUserScreen screen(*pCardUser, bindings);
    pCardUser->OnCommand(call.command, screen);
    return TRUE;
  });
}
