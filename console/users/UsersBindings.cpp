#include "console/users/UsersBindings.h"

#include "console/core/MgrBindings.h"
#include "console/users/RookUser.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/CardUserManager.h"

namespace {

const char kArea[] = "用户与帐户";

// Operations of this area that are not built yet.
const MgrOp kWaiting[] = {
    MgrOp::UserExpandTreeNode,
    MgrOp::UserShowClassFind,
    MgrOp::UserSetListView,
    MgrOp::UserFillClassGroupList,
    MgrOp::UserFillClassList,
    MgrOp::UserFillUserList,
    MgrOp::UserFillCourseMemberList,
    MgrOp::UserFillTeachGroupList,
    MgrOp::FeeFillListView,
    MgrOp::CardUserFillListView,
    MgrOp::KindShowRoomKinds,
    MgrOp::KindShowTimeKinds,
    MgrOp::UserOnClassGroupProperties,
    MgrOp::UserOnClassProperties,
    MgrOp::UserOnChangeCard,
    MgrOp::FeeOnModify,
    MgrOp::UserReloadClasses,
    MgrOp::UserReloadUsers,
    MgrOp::UserReloadClassGroups,
    MgrOp::FeeReload,
    MgrOp::CardUserReload,
    MgrOp::UserReloadTeachClasses,
    MgrOp::UserShowTeachClasses,
    MgrOp::UserOperation,
    MgrOp::UserGetUserByCardNo,
    MgrOp::UserOpenCardLogin,
};

}  // namespace

void BindUsersArea(CMgrBindings& bindings, CRookUser*, CFeeManager*, CKindManager*, CCardUserManager*) {
  for (MgrOp op : kWaiting)
    bindings.MarkWaiting(op, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::User, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Fee, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::Kind, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::CardUser, kArea);
}
