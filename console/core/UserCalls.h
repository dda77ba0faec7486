#pragma once
// What other areas ask of the users area, and the users' operations that the
// document's user commands run.

#include <cstdint>
#include <string>
#include <vector>

// The users of one class that the users area keeps, in its cache order, with
// what a balance list shows of each (texts UTF-8; fen, fen, minutes).
struct ClassUserList {
  struct User {
    std::string logonName;
    std::string trueName;
    std::int32_t balance = 0;
    std::int32_t subsidy = 0;
    std::int32_t machineTime = 0;
  };
  bool loaded = true;  // back: FALSE when the load asked for failed
  std::vector<User> users;
};

// The CRookUser operations that the document's user commands run.
enum class RookUserOp {
  None,
  OnBatchCreateUsers,
  OnNewUser,
  OnNewClass,
  OnNewClassGroup,
  OnChangeCard,
  OnClassProperties,
  OnClassGroupProperties,
  DiskQuota,
  DeleteUser,
  DeleteUserClass,
  OnDeleteClassGroups,
  OnAddToOtherClass,
  OnReportLoss,
  OnEnableDisable,
  OnDeposit,
  OnClassDeposit,
  OnChangeClass,
  OnChangePassword,
  OnChangeClassPassword,
  OnImportFromFile,
  OnSetFeeClass,
  OnSetClassFeeClass,
  OnAdjustUserTime,
  OnAdjustClassTime,
  OnAdjustAllTime,
  OnAdjustClassGroupTime,
  OnAdjustCourseClassTime,
  OnSetDisabledMachines,
  OnSetClassDisabledMachines,
  OnSetUserCategory,
  OnSetClassUserCategory,
  OnSetCardNo,
  OnOtherConsumption,
  OnViolations,
  OnCardTransfer,
  OnClearClassGroupTime,
  OnClearAllTime,
  OnClearClassTime,
  OnImportCourseClass,
  OnAddCourseMembers,
  OnEditTeachGroup,
  OnDeleteTeachGroups,
  UserInformation,
  OnImportAccounts,
  OnSyncOneCardAccounts,
  OnSyncTeachingInfo,
  OnReconcileOneCard,
  OnCloseAccounts,
  OnGraduateClass,
  OnCardDesk,
  OnFindUser,
  OnSwipeMode,            // the main window's swipe mode
  OnNewClassReservation,  // a new reservation for the current class
};
