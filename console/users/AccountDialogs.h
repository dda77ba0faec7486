#pragma once
// The dialogs of the account operations and of the searches: thin editors over
// the models of the area (BuildBalance, BuildFreeTime, BuildConsume, the
// identity table and the look-ups of CRookUser). Each fills its result and
// leaves the request to the manager. A refusal is shown and keeps the dialog
// open with its input.

#include "console/users/AccountDialogSupport.h"
#include "console/users/BalanceDlg.h"
#include "console/users/ClassFind.h"
#include "console/users/ConsumeDlg.h"
#include "console/users/ConsumeTypeSet.h"
#include "console/users/CurUserFind.h"
#include "console/users/DiskSpaceDlg.h"
#include "console/users/FreeTimeDlg.h"
#include "console/users/UserFindDlg.h"
#include "console/users/UserIdentDlg.h"
#include "console/users/UserSelect.h"
