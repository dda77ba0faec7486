#pragma once
// The violation records of one user, the card-number dialog (typed, or from a
// serial card reader), the reconciliation date and the list of the accounts
// just closed with its CSV file.

#include "console/users/DestroyInfoDlg.h"
#include "console/users/RecordDialogSupport.h"
#include "console/users/UserAccCheck.h"
#include "console/users/UserCardNo.h"
#include "console/users/UserViolateSetDlg.h"
