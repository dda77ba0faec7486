#include "console/admin/AdminBindings.h"

#include "console/core/MgrBindings.h"
#include "console/core/Admin.h"
#include "console/admin/SysParamManager.h"
#include "console/admin/CardTermManager.h"
#include "console/admin/DoorRuleManager.h"

namespace {

const char kArea[] = "管理员与系统设置";

// Operations of this area that are not built yet.
const MgrOp kWaiting[] = {
    MgrOp::AdminFillListView,
    MgrOp::CardTermFillListView,
    MgrOp::SysParamFillLessonTimes,
    MgrOp::DoorRuleFillListView,
    MgrOp::AdminOnProperties,
    MgrOp::CardTermOnSetRooms,
    MgrOp::CardTermProperties,
    MgrOp::CardTermReload,
    MgrOp::CardDeskRegister,
    MgrOp::CardTermSwipeLogin,
};

}  // namespace

void BindAdminArea(CMgrBindings& bindings, CAdmin*, CSysParamManager*, CCardTermManager*, CDoorRuleManager*) {
  for (MgrOp op : kWaiting)
    bindings.MarkWaiting(op, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Admin, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::SysParam, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::CardTerm, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::DoorRule, kArea);
}
