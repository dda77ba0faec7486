#pragma once
// The system menu's dialogs: system options (201), card options (295), the
// card reader's port (361) and the client super password (377); the timetable's
// period editor (144) and periods-per-day dialog (416).

#include "console/admin/CCardCfgDlg.h"
#include "console/admin/CConfigDlg.h"
#include "console/admin/CSCCardConfig.h"
#include "console/admin/CSetSuppPsd.h"
#include "console/admin/CTermInit.h"
#include "console/admin/CWRChg.h"
#include "console/admin/CWRNumDlg.h"
#include "console/admin/SysParamDialogSupport.h"
