#include "console/rooms/RoomsBindings.h"

#include "COMMON/records/RoomRecords.h"
#include "console/core/FrameHost.h"
#include "console/core/MgrBindings.h"
#include "console/core/RoomsCalls.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/rooms/ComputerInfo.h"
#include "console/rooms/DevShatterTypeSet.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/RoomKindDialogs.h"
#include "console/rooms/RoomsCommands.h"
#include "console/rooms/SiteCascadeCalls.h"
#include "console/rooms/SiteManager.h"
#include "console/rooms/SiteUsageCalls.h"
#include "console/rooms/SiteViews.h"
#include "console/rooms/res/RoomsResource.h"
#include "platform/afx/AfxNotify.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>

namespace {

const char kArea[] = "机房与机器";

// Operations of this area that are not built yet.
const MgrOp kWaiting[] = {
    MgrOp::CtrlLibAddTreeNodes,
    MgrOp::NewsAddTreeNodes,
    MgrOp::ClientMsgShowMessages,
    MgrOp::CtrlLibShowUrlLibraries,
    MgrOp::CtrlLibShowLibraryUrls,
    MgrOp::CtrlLibShowSoftwareCategories,
    MgrOp::CtrlLibShowSoftwareLibraries,
    MgrOp::CtrlLibShowLibraryMembers,
    MgrOp::CtrlLibShowCategoryPrograms,
    MgrOp::NewsShowColumns,
    MgrOp::NewsShowItems,
    MgrOp::ClientMsgOpenMessage,
    MgrOp::CtrlLibCustomDraw,
    MgrOp::NewsCustomDraw,
};

// The sites: the branch channel's port and the own server from the ini.
template <class Bind>
void BindSites(Bind& bind, CMgrBindings& bindings, CMachine* pMachine, CSiteManager* pSite,
               const std::shared_ptr<CMachineViewUi>& ui) {
  CFrameHost* host = GetFrameHost();
  pSite->SetUi(ui.get());
  pSite->SetOwnServer(host->ReadIniString("SERVER", "IP", "127.0.0.1", 64));
  pSite->SetBranchPort(host->ReadIniInt("SITE", "BRANCHPORT", kBranchPort));
  pSite->SetPcStateText([pMachine](int flags) {
    ROOKMACHINE m{};
    m.flags = static_cast<std::uint32_t>(flags);
    return pMachine->GetStateText(m, 2);
  });
  bind(MgrOp::SiteShowSites, [pSite](CMachineViewUi& u, MgrCall& c) { return ShowSites(*pSite, u, c.arg); });
  bind(MgrOp::SiteAddTreeNodes, [pSite](CMachineViewUi& u, MgrCall&) { return AddSiteTreeNodes(*pSite, u); });
  bind(MgrOp::SiteShowOnlineSites, [pSite](CMachineViewUi& u, MgrCall&) { return ShowOnlineSites(*pSite, u); });
  bind(MgrOp::SiteShowSitePcs, [pSite](CMachineViewUi& u, MgrCall&) { return ShowSitePcs(*pSite, u); });
  bind(MgrOp::SiteReload, [pSite](CMachineViewUi& u, MgrCall&) { return ReloadSites(*pSite, u); });
  bind(MgrOp::SiteCustomDraw, [](CMachineViewUi& u, MgrCall& c) {
    return u.CustomDrawByText(c.Data<NMHDR>(), c.result,
                              [](int, const std::string& text) { return SiteTextColour(text); });
  });
  bindings.Bind(MgrOp::SiteQueryUsage,
                [pSite](MgrCall& c) -> BOOL { return AnswerSiteUsageCall(*pSite, c.Data<SiteUsageCall>()); });
  bindings.Bind(MgrOp::SiteQueryUsageStats, [pSite](MgrCall& c) -> BOOL {
    auto* q = c.Data<SiteUsageCall>();
    if (!q)
      return FALSE;
    q->kind = 9;
    return AnswerSiteUsageCall(*pSite, q);
  });
  // The utilisation chart: one day of a reading room, and the PCs of a site
  // when the day's record does not count them.
  bindings.Bind(MgrOp::SiteQueryUtilisation, [pSite](MgrCall& c) -> BOOL {
    auto* q = c.Data<SiteUtilisationCall>();
    if (!q)
      return FALSE;
    q->result = pSite->QueryUtilisation({q->day, q->day, 0, std::string(), q->siteId});
    q->record.clear();
    if (q->result != 0)
      q->error = pSite->LastError();
    else
      pSite->Utilisation().PackNew(q->record);
    return TRUE;
  });
  bindings.Bind(MgrOp::SiteCountPcs, [pSite](MgrCall& c) -> BOOL {
    if (pSite->Sites().empty())
      pSite->LoadSites();
    if (pSite->LoadSitePcs(c.arg) != 0)
      return FALSE;
    c.answer = static_cast<LRESULT>(pSite->SitePcs().size());
    return TRUE;
  });
  // The site dialogs' cascade: the servers, and the sites of one server.
  bindings.Bind(MgrOp::SiteGetServers, [pSite](MgrCall& c) -> BOOL {
    return AnswerSiteServers(*pSite, GetFrameHost()->GetCurrentSiteId(), c.Data<SiteServerList>());
  });
  bindings.Bind(MgrOp::SiteGetBranchSites, [pSite](MgrCall& c) -> BOOL {
    return AnswerBranchSites(*pSite, GetFrameHost()->GetCurrentSiteId(), c.Data<SiteBranchCall>());
  });
  bindings.Bind(MgrOp::SiteGetSite, [pSite](MgrCall& c) -> BOOL {
    KELSTATION* out = c.Data<KELSTATION>();
    const CKelStruct<KELSTATION>* site = pSite->GetSite(c.arg);
    if (!out || !site)
      return FALSE;
    KelFieldsCopy(out->fields, site->fields, KELSTATION::kFieldCount);
    return TRUE;
  });
  bindings.BindCommands(RookManagerId::Site, [pSite, ui](MgrCall& call) -> BOOL {
    ui->RememberView(call.view);
    RunSiteCommand(*pSite, *ui, call.command);
    return TRUE;
  });
}

// The handlers and rules of the area's rows in the command table.
RoomsCommandHooks CommandHooks(CMgrBindings& bindings, CMachine* pMachine, CSiteManager* pSite,
                               const std::shared_ptr<CMachineViewUi>& ui) {
  RoomsCommandHooks hooks;
  hooks.machine = [pMachine](UINT id) -> BOOL {
    pMachine->OnCommand(id);
    return TRUE;
  };
  // The categories manager is the users area's; its room kinds come back here.
  hooks.kind = [&bindings](UINT id) -> BOOL {
    if (!bindings.AreCommandsBound(RookManagerId::Kind))
      return FALSE;
    MgrCall call;
    call.op = MgrOp::Command;
    call.manager = RookManagerId::Kind;
    call.command = id;
    bindings.Call(call);
    return TRUE;
  };
  if (pSite) {
    hooks.site = [pSite, ui](UINT id) -> BOOL {
      RunSiteCommand(*pSite, *ui, id);
      return TRUE;
    };
  }
  hooks.room = [pMachine](const CommandContext& c) -> int {
    const int kind = c.node ? c.node->NodeKind : 0;
    if (kind == 2 || kind == 508 || kind == 610)
      return static_cast<int>(c.node->ItemData);
    if (const WRENPCROOM* room = pMachine->GetCurrentRoom())
      return room->id;
    // Several room rows: the handler asks for each of them.
    return c.fromList && c.selectedRows > 1 ? 0 : pMachine->GetCurrentRoomId();
  };
  // A door can be opened in an open room with door control.
  hooks.doorOpenable = [pMachine, ui](const CommandContext&) {
    const std::vector<DWORD> rows = ui->GetSelectedRows();
    const WRENPCROOM* room = rows.size() == 1 ? pMachine->FindRoomById(static_cast<int>(rows[0])) : nullptr;
    return room && (room->doorMode & 0x3) != 0 && (room->state & ROOMSTATE_CLOSED) == 0;
  };
  return hooks;
}

}  // namespace

namespace {

// What the users area's machine commands (fee coefficient, finding a logged-on
// user) ask of the rooms: the target machines, the change, the machine shown.
template <class Bind>
void BindUserMachineCalls(Bind& bind, CMachine* pMachine) {
  bind(MgrOp::MachineGetCommandTargets, [pMachine](CMachineViewUi& u, MgrCall& c) -> BOOL {
    auto* out = c.Data<TargetChoice>();
    if (!out)
      return FALSE;
    TREENODEREC node{};
    u.GetCurrentNode(&node);
    const bool roomNode = node.NodeKind == 2 || node.NodeKind == 508 || node.NodeKind == 610;
    if (c.arg == 32814) {
      // The room of the menu's node (arg2), else the room node shown, else the last room viewed.
      const int roomId =
          c.arg2 > 0 ? c.arg2 : (roomNode ? static_cast<int>(node.ItemData) : pMachine->GetCurrentRoomId());
      const WRENPCROOM* room = pMachine->FindRoomById(roomId);
      if (!room)
        return TRUE;  // no room, no targets
      out->room = true;
      out->names = {GbkFieldToUtf8(room->name)};
      for (const auto& m : pMachine->GetMachineList())
        if (m->roomId == room->id)
          out->ids.push_back(m->id);
      return TRUE;
    }
    for (DWORD id : u.GetSelectedRows())
      if (const ROOKMACHINE* m = pMachine->FindMachineById(static_cast<int>(id))) {
        out->ids.push_back(m->id);
        out->names.push_back(GbkFieldToUtf8(m->name));
      }
    return TRUE;
  });
  bind(MgrOp::MachineSetFeeCoefficient, [pMachine](CMachineViewUi& u, MgrCall& c) -> BOOL {
    auto* in = c.Data<TargetChoice>();
    if (!in)
      return FALSE;
    const int coefficient = std::atoi(in->text.c_str());
    // Each machine's room must allow the change (1027/5) before anything is sent.
    for (int id : in->ids)
      if (const ROOKMACHINE* m = pMachine->FindMachineById(id))
        if (!GetFrameHost()->CheckRight(m->roomId, 1027, 5)) {
          u.Message("当前管理员不能进行本操作！");
          return TRUE;
        }
    u.ShowWait("处理中...");
    int failures = 0;
    for (int id : in->ids) {
      const ROOKMACHINE* m = pMachine->FindMachineById(id);
      if (!m)
        continue;
      ROOKMACHINE copy = *m;
      copy.feeCoefficient = coefficient;
      failures += pMachine->ModifyMachine(&copy) != 0;
    }
    u.HideWait();
    c.answer = failures;
    return TRUE;
  });
  bind(MgrOp::MachineShowUserMachine, [pMachine](CMachineViewUi& u, MgrCall& c) -> BOOL {
    const std::string* name = c.Data<std::string>();
    if (!name)
      return FALSE;
    // Only a machine of a room the administrator sees.
    const ROOKMACHINE* found = pMachine->FindMachineByUser(*name);
    const std::string key = GbkToLowerAscii(Utf8ToGbk(*name));
    c.answer = 0;
    if (!found)
      return TRUE;
    c.answer = -1;
    CRookManTreeView* treeView = u.Tree();
    if (!treeView)
      return TRUE;
    CTreeCtrl& tree = treeView->GetTreeCtrl();
    HTREEITEM caret = tree.GetSelectedItem();
    for (HTREEITEM child = caret ? tree.GetChildItem(caret) : nullptr; child; child = tree.GetNextSiblingItem(child)) {
      if (static_cast<int>(tree.GetItemData(child)) != found->roomId)
        continue;
      tree.SelectItem(child);
      c.answer = 1;
      if (CRookManListView* list = u.List()) {
        CListCtrl& rows = list->GetListCtrl();
        for (int i = 0; i < rows.GetItemCount(); ++i) {
          const bool match = GbkToLowerAscii(Utf8ToGbk(rows.GetItemText(i, 3))) == key;
          rows.SetItemState(i, match ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
          if (match) {
            rows.EnsureVisible(i, FALSE);
            list->SetFocus();
            break;
          }
        }
      }
      break;
    }
    return TRUE;
  });
}

}  // namespace

namespace {

// The refresh and properties of the rooms' nodes, and the machines' pushes.
void RegisterRoomsTables(CMgrBindings& bindings, CMachine* pMachine) {
  CNodeKindTable& kinds = bindings.NodeKinds();
  kinds.SetReload(1, MgrOp::MachineReloadRooms);
  kinds.SetReload(2, MgrOp::MachineReloadRoomMachines);
  kinds.SetReload(131, MgrOp::MachineReloadCurrentClasses);
  kinds.SetReload(132, MgrOp::MachineReloadAttendance);
  kinds.SetReload(172, MgrOp::ComputerInfoReload);
  kinds.SetReload(450, MgrOp::SiteReload);
  kinds.SetProperties(1, NodeProperties::General(), NodeProperties::Call(MgrOp::MachineShowRoomProperties));
  kinds.SetProperties(2, NodeProperties::Call(MgrOp::MachineShowRoomProperties),
                      NodeProperties::Call(MgrOp::MachineShowMachineProperties));
  kinds.SetProperties(41, NodeProperties::General(), NodeProperties{});
  if (pMachine)
    bindings.Pushes().Bind(0x220000, [pMachine](const NETNOTIFY* n) { return pMachine->OnServerNotify(n); });
}

}  // namespace

void BindRoomsArea(CMgrBindings& bindings, CMachine* pMachine, CComputerInfo* pInfo, CSiteManager* pSite,
                   CClientMsgManager*, CCtrlLibManager*, CNewsManager*) {
  RegisterRoomsResources();
  RegisterRoomsTables(bindings, pMachine);
  for (MgrOp op : kWaiting)
    bindings.MarkWaiting(op, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::ComputerInfo, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::ClientMsg, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::CtrlLib, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::News, kArea);
  if (!pSite || !pMachine) {
    bindings.MarkCommandsWaiting(RookManagerId::Site, kArea);
    for (MgrOp op : {MgrOp::SiteAddTreeNodes, MgrOp::SiteShowSites, MgrOp::SiteShowOnlineSites, MgrOp::SiteShowSitePcs,
                     MgrOp::SiteCustomDraw, MgrOp::SiteGetSite, MgrOp::SiteReload})
      bindings.MarkWaiting(op, kArea);
    bindings.MarkWaiting(MgrOp::SiteQueryUtilisation, kArea);
    bindings.MarkWaiting(MgrOp::SiteCountPcs, kArea);
    bindings.MarkWaiting(MgrOp::SiteGetServers, kArea);
    bindings.MarkWaiting(MgrOp::SiteGetBranchSites, kArea);
  }
  if (!pMachine) {
    bindings.MarkCommandsWaiting(RookManagerId::Machine, kArea);
    bindings.MarkWaiting(MgrOp::MachineFindMachineByNote, kArea);
    return;
  }
  if (pInfo)
    pInfo->SetMachine(pMachine);
  // The screen side of the two managers lives as long as the bindings use it.
  auto ui = std::shared_ptr<CMachineViewUi>(new CMachineViewUi(pMachine, pInfo));
  pMachine->SetUi(ui.get());

  auto bind = [&bindings, ui](MgrOp op, std::function<BOOL(CMachineViewUi&, MgrCall&)> fn) {
    bindings.Bind(op, [ui, fn](MgrCall& call) {
      ui->RememberView(call.view);
      return fn(*ui, call);
    });
  };
  bind(MgrOp::MachineAddTreeNodes, [](CMachineViewUi& u, MgrCall& c) { return u.AddTreeNodes(c.arg); });
  bind(MgrOp::MachineShowRooms, [](CMachineViewUi& u, MgrCall&) { return u.ShowRooms(); });
  bind(MgrOp::MachineShowRoomMachines, [](CMachineViewUi& u, MgrCall& c) { return u.ShowRoomMachines(c.arg); });
  bind(MgrOp::MachineCustomDrawRooms,
       [](CMachineViewUi& u, MgrCall& c) { return u.CustomDrawRooms(c.Data<NMHDR>(), c.result); });
  bind(MgrOp::MachineCustomDrawMachines,
       [](CMachineViewUi& u, MgrCall& c) { return u.CustomDrawMachines(c.Data<NMHDR>(), c.result, 2); });
  bind(MgrOp::MachineCustomDrawMonitorMachines,
       [](CMachineViewUi& u, MgrCall& c) { return u.CustomDrawMachines(c.Data<NMHDR>(), c.result, 3); });
  bind(MgrOp::MachineShowRoomProperties, [](CMachineViewUi& u, MgrCall&) { return u.ShowRoomProperties(); });
  bind(MgrOp::MachineShowMachineProperties, [](CMachineViewUi& u, MgrCall&) { return u.ShowMachineProperties(); });
  bind(MgrOp::MachineFindRoomById, [pMachine](CMachineViewUi&, MgrCall& c) -> BOOL {
    WRENPCROOM* out = c.Data<WRENPCROOM>();
    const WRENPCROOM* room = pMachine->FindRoomById(c.arg);
    if (!out || !room)
      return FALSE;
    *out = *room;
    return TRUE;
  });
  bind(MgrOp::MachineGetRoomNumbers, [pMachine](CMachineViewUi&, MgrCall& c) -> BOOL {
    auto* out = c.Data<ObjectNameList>();
    if (!out)
      return FALSE;
    for (const auto& room : pMachine->GetRoomList())
      out->entries.push_back({room->number, GbkFieldToUtf8(room->name)});
    return TRUE;
  });
  bind(MgrOp::MachineGetMachineList, [pMachine](CMachineViewUi&, MgrCall& c) -> BOOL {
    auto* out = c.Data<std::vector<ROOKMACHINE>>();
    if (!out)
      return FALSE;
    for (const auto& m : pMachine->GetMachineList())
      out->push_back(*m);
    return TRUE;
  });
  BindUserMachineCalls(bind, pMachine);
  bind(MgrOp::MachineGetRoomList, [pMachine](CMachineViewUi&, MgrCall& c) -> BOOL {
    auto* out = c.Data<ObjectNameList>();
    if (!out)
      return FALSE;
    for (const auto& room : pMachine->GetRoomList())
      out->entries.push_back({room->id, GbkFieldToUtf8(room->name)});
    return TRUE;
  });
  bind(MgrOp::MachineGetMachineName, [pMachine](CMachineViewUi&, MgrCall& c) -> BOOL {
    auto* out = c.Data<TargetChoice>();
    const ROOKMACHINE* m = pMachine->FindMachineById(c.arg);
    if (!out || !m)
      return FALSE;
    out->text = GbkFieldToUtf8(m->name);
    return TRUE;
  });
  // The swipe-login dialog's machine box: a machine by its description. No
  // view is remembered, the call comes from a dialog.
  bindings.Bind(MgrOp::MachineFindMachineByNote, [pMachine](MgrCall& c) -> BOOL {
    const std::string* note = c.Data<std::string>();
    const ROOKMACHINE* m = note ? pMachine->FindMachineByNote(*note) : nullptr;
    c.answer = m ? static_cast<LRESULT>(m->id) : 0;
    return m != nullptr;
  });
  bind(MgrOp::MachineReloadRooms, [pMachine](CMachineViewUi&, MgrCall&) { return pMachine->ReloadRooms() == 0; });
  bind(MgrOp::MachineReloadRoomMachines, [pMachine](CMachineViewUi& u, MgrCall&) -> BOOL {
    TREENODEREC node{};
    if (!u.GetCurrentNode(&node))
      return FALSE;
    return pMachine->RefreshRoomMachines(static_cast<int>(node.ItemData)) == 0;
  });
  bind(MgrOp::MachineAddClassTreeNodes, [](CMachineViewUi& u, MgrCall&) { return u.AddClassTreeNodes(); });
  bind(MgrOp::MachineShowAttendance, [](CMachineViewUi& u, MgrCall& c) { return u.ShowAttendance(c.arg); });
  bind(MgrOp::MachineGetAttendanceHeader, [pMachine](CMachineViewUi&, MgrCall& c) -> BOOL {
    std::string* out = c.Data<std::string>();
    if (!out)
      return FALSE;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    char today[32] = "";
    if (localtime_r(&now, &tm))
      std::strftime(today, sizeof today, "%Y/%m/%d", &tm);
    *out = pMachine->GetAttendanceHeader(today);
    return TRUE;
  });
  bind(MgrOp::MachineReloadCurrentClasses, [pMachine](CMachineViewUi& u, MgrCall&) -> BOOL {
    if (pMachine->LoadCurrentClasses() != 0)
      return FALSE;
    return u.ListCurrentClasses();
  });
  bind(MgrOp::MachineReloadAttendance, [pMachine](CMachineViewUi& u, MgrCall&) -> BOOL {
    if (pMachine->LoadCurrentClasses() != 0)
      return FALSE;
    return u.ListAttendance();
  });
  bind(MgrOp::ComputerInfoAddTreeNodes, [](CMachineViewUi& u, MgrCall&) { return u.InfoAddTreeNodes(); });
  bind(MgrOp::ComputerInfoShowRooms, [](CMachineViewUi& u, MgrCall&) { return u.InfoShowRooms(); });
  bind(MgrOp::ComputerInfoShowRoomComputers,
       [](CMachineViewUi& u, MgrCall&) { return u.InfoShowRoomComputers(FALSE); });
  bind(MgrOp::ComputerInfoReload, [](CMachineViewUi& u, MgrCall&) { return u.InfoShowRoomComputers(TRUE); });
  bind(MgrOp::ComputerInfoCustomDraw,
       [](CMachineViewUi& u, MgrCall& c) { return u.InfoCustomDraw(c.Data<NMHDR>(), c.result); });
  // The room kinds of the categories manager: the rooms carry their numbers.
  auto kinds = std::make_shared<CRoomKinds>(pMachine);
  bind(MgrOp::KindShowRoomKinds, [pMachine, kinds](CMachineViewUi& u, MgrCall&) {
    kinds->AddCarriedKinds(pMachine->GetRoomList());
    if (!FillRoomKindList(u.List(), *kinds))
      return FALSE;
    u.SetCaption(kinds->Caption());
    return TRUE;
  });
  bind(MgrOp::MachineShowDamageTypeSet, [](CMachineViewUi& u, MgrCall&) -> BOOL {
    CDevShatterTypeSet dlg(u.List());
    dlg.DoModal();
    return TRUE;
  });
  bind(MgrOp::KindRoomKindCommand, [kinds](CMachineViewUi& u, MgrCall& c) {
    const BOOL done = RunRoomKindCommand(*kinds, u.List(), u, static_cast<UINT>(c.arg));
    if (done)
      u.SetCaption(kinds->Caption());
    return done;
  });
  if (pSite)
    BindSites(bind, bindings, pMachine, pSite, ui);
  bindings.BindCommands(RookManagerId::Machine, [pMachine, ui](MgrCall& call) -> BOOL {
    ui->RememberView(call.view);
    pMachine->OnCommand(call.command);
    return TRUE;
  });
  AddRoomsCommands(bindings.Commands(), CommandHooks(bindings, pMachine, pSite, ui));
}
