#include "console/rooms/RoomsBindings.h"

#include "console/core/MgrBindings.h"
#include "console/rooms/Machine.h"
#include "console/rooms/ComputerInfo.h"
#include "console/rooms/SiteManager.h"
#include "console/rooms/ClientMsgManager.h"
#include "console/rooms/CtrlLibManager.h"
#include "console/rooms/NewsManager.h"

namespace {

const char kArea[] = "机房与机器";

// Operations of this area that are not built yet.
const MgrOp kWaiting[] = {
    MgrOp::MachineAddTreeNodes,
    MgrOp::MachineAddClassTreeNodes,
    MgrOp::ComputerInfoAddTreeNodes,
    MgrOp::SiteAddTreeNodes,
    MgrOp::CtrlLibAddTreeNodes,
    MgrOp::NewsAddTreeNodes,
    MgrOp::MachineShowRooms,
    MgrOp::MachineShowRoomMachines,
    MgrOp::MachineShowAttendance,
    MgrOp::ClientMsgShowMessages,
    MgrOp::ComputerInfoShowRooms,
    MgrOp::ComputerInfoShowRoomComputers,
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
    MgrOp::MachineShowRoomProperties,
    MgrOp::MachineShowMachineProperties,
    MgrOp::ClientMsgOpenMessage,
    MgrOp::MachineCustomDrawRooms,
    MgrOp::MachineCustomDrawMachines,
    MgrOp::MachineCustomDrawMonitorMachines,
    MgrOp::ComputerInfoCustomDraw,
    MgrOp::SiteCustomDraw,
    MgrOp::CtrlLibCustomDraw,
    MgrOp::NewsCustomDraw,
    MgrOp::MachineFindRoomById,
    MgrOp::MachineGetAttendanceHeader,
    MgrOp::SiteGetSite,
    MgrOp::MachineReloadRooms,
    MgrOp::MachineReloadRoomMachines,
    MgrOp::MachineReloadCurrentClasses,
    MgrOp::MachineReloadAttendance,
    MgrOp::ComputerInfoReload,
    MgrOp::SiteReload,
};

}  // namespace

void BindRoomsArea(CMgrBindings& bindings, CMachine*, CComputerInfo*, CSiteManager*, CClientMsgManager*, CCtrlLibManager*, CNewsManager*) {
  for (MgrOp op : kWaiting)
    bindings.MarkWaiting(op, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Machine, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::ComputerInfo, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Site, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::ClientMsg, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::CtrlLib, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::News, kArea);
}
