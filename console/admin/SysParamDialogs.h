#pragma once
// The system menu's dialogs: system options (201), card options (295), the
// card reader's port (361) and the client super password (377); the timetable's
// period editor (144) and periods-per-day dialog (416).

#include "console/admin/CardCfgDlg.h"
#include "console/admin/ConfigDlg.h"
#include "console/admin/SCCardConfig.h"
#include "console/admin/SetSuppPsd.h"
#include "console/admin/SysParamDialogSupport.h"
#include "console/admin/TermInitDlg.h"
#include "console/admin/WRChg.h"
#include "console/admin/WRNumDlg.h"
