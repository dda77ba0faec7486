#pragma once
// The administrator dialogs: rights (289), the general page (259), a new
// administrator (210), the password prompt (353) and the set-password dialog
// (354). Thin editors over AdminDialogModels.h; CAdmin sends.

#include "console/admin/AdminDialogSupport.h"
#include "console/admin/AdminPWDDlg.h"
#include "console/admin/AdminPopDlg.h"
#include "console/admin/AdminProp.h"
#include "console/admin/AdminPropDlg.h"
#include "console/admin/ChangePWDDlg.h"
