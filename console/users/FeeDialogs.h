#pragma once
// The fee-class dialogs (new and modify), the machine fee coefficient and the
// machine-time kind editor. The new-class and new-kind editors create through
// their manager and stay open for the next entry.

#include "console/users/FTKindDlg.h"
#include "console/users/FeeAddDlg.h"
#include "console/users/FeeCoefDlg.h"
#include "console/users/FeeDialogSupport.h"
#include "console/users/FeeDlg.h"
