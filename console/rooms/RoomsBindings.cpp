#include "console/rooms/RoomsBindings.h"

#include "COMMON/records/RoomRecords.h"
#include "console/core/MgrBindings.h"
#include "console/rooms/ClientMsgManager.h"
#include "console/rooms/ComputerInfo.h"
#include "console/rooms/CtrlLibManager.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/NewsManager.h"
#include "console/rooms/SiteManager.h"
#include "platform/afx/AfxNotify.h"
#include "platform/win/CodePage.h"

#include <ctime>
#include <memory>

namespace {

const char kArea[] = "机房与机器";

// Operations of this area that are not built yet.
const MgrOp kWaiting[] = {
    MgrOp::SiteAddTreeNodes,
    MgrOp::CtrlLibAddTreeNodes,
    MgrOp::NewsAddTreeNodes,
    MgrOp::ClientMsgShowMessages,
    MgrOp::SiteShowSites,
    MgrOp::SiteShowOnlineSites,
    MgrOp::SiteShowSitePcs,
    MgrOp::CtrlLibShowUrlLibraries,
    MgrOp::CtrlLibShowLibraryUrls,
    MgrOp::CtrlLibShowSoftwareCategories,
    MgrOp::CtrlLibShowSoftwareLibraries,
    MgrOp::CtrlLibShowLibraryMembers,
    MgrOp::CtrlLibShowCategoryPrograms,
    MgrOp::NewsShowColumns,
    MgrOp::NewsShowItems,
    MgrOp::ClientMsgOpenMessage,
    MgrOp::SiteCustomDraw,
    MgrOp::CtrlLibCustomDraw,
    MgrOp::NewsCustomDraw,
    MgrOp::SiteGetSite,
    MgrOp::SiteReload,
};

}  // namespace

void BindRoomsArea(CMgrBindings& bindings, CMachine* pMachine, CComputerInfo* pInfo, CSiteManager*, CClientMsgManager*,
                   CCtrlLibManager*, CNewsManager*) {
  for (MgrOp op : kWaiting)
    bindings.MarkWaiting(op, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::ComputerInfo, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Site, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::ClientMsg, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::CtrlLib, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::News, kArea);
  if (!pMachine) {
    bindings.MarkCommandsWaiting(RookManagerId::Machine, kArea);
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
  bind(MgrOp::MachineGetRoomList, [pMachine](CMachineViewUi&, MgrCall& c) -> BOOL {
    auto* out = c.Data<ObjectNameList>();
    if (!out)
      return FALSE;
    for (const auto& room : pMachine->GetRoomList())
      out->entries.push_back({room->id, GbkFieldToUtf8(room->name)});
    return TRUE;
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
  bindings.BindCommands(RookManagerId::Machine, [pMachine, ui](MgrCall& call) -> BOOL {
    ui->RememberView(call.view);
    pMachine->OnCommand(call.command);
    return TRUE;
  });
}
