#include "console/reservations/ReservationsBindings.h"

#include "console/core/MgrBindings.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/FtpGroup.h"
#include "console/reservations/FtpGroupDialogs.h"
#include "console/reservations/PrecontractManager.h"

namespace {

const char kArea[] = "预约与教学";

// Operations of this area that are not built yet.
const MgrOp kWaiting[] = {
    MgrOp::PrecontractSetTreeView,      MgrOp::PrecontractShowInListView,
    MgrOp::CourseShowInListView,        MgrOp::PrecontractModifySelectedReservation,
    MgrOp::CourseModifySelectedCourse,  MgrOp::PrecontractListCustomDraw,
    MgrOp::PrecontractReload,           MgrOp::CourseReload,
    MgrOp::PrecontractShowSelectedWeek,
};

}  // namespace

void BindReservationsArea(CMgrBindings& bindings, CPrecontractManager*, CCourseManager*, CFtpGroup* pFtpGroup) {
  for (MgrOp op : kWaiting)
    bindings.MarkWaiting(op, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Precontract, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Course, kArea);
  if (pFtpGroup)
    BindFtpGroup(bindings, pFtpGroup);
}
