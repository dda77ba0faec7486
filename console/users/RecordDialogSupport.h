#pragma once
// Helpers shared by the record dialogs (violations, card number, account check, closing notes).

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/AccountChecks.h"
#include "console/users/RookUser.h"
#include "console/users/ViolationModel.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CSerialPort.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CRookUser;

namespace record_dialogs {

std::function<std::time_t()>& ViolationClock();

std::function<std::time_t()>& CheckClock();

std::time_t Now(const std::function<std::time_t()>& clock);

CListCtrl* List(CDialog& dlg, int id);

}  // namespace record_dialogs
