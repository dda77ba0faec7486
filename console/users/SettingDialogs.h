#pragma once
// The one-setting dialogs for selected users or a whole class (加减机时/补助,
// 口令设置, 收费类别设置, 班级设置, 用户类别设置, 禁用和解禁, 禁用机器设置)
// over the models of UserSettings.h, and 加入其他班, which adds the users itself.

#include "console/users/AddtoOtherClass.h"
#include "console/users/SettingDialogSupport.h"
#include "console/users/UserSettingDlg.h"
