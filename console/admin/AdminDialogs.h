#pragma once
// The administrator dialogs: rights (289), the general page (259), a new
// administrator (210), the password prompt (353) and the set-password dialog
// (354). Thin editors over AdminDialogModels.h; CAdmin sends.

#include "console/admin/AdminDialogSupport.h"
#include "console/admin/CAdminPWDDlg.h"
#include "console/admin/CAdminPopDlg.h"
#include "console/admin/CAdminProp.h"
#include "console/admin/CAdminPropDlg.h"
#include "console/admin/CChangePWDDlg.h"
