#pragma once
// Helpers shared by the setting dialogs: the group and class combos.

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/RookUser.h"
#include "console/users/UserSettings.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"

#include <memory>
#include <string>
#include <vector>

class CRookUser;

namespace setting_dialogs {

CComboBox* Combo(CDialog& dlg, int id);

int Data(CDialog& dlg, int id);

// Groups of a kind into one combo, the current group selected.
void FillGroups(CComboBox* combo, const CRookUser* user, int kindBits, int currentGroup);

void FillClasses(CComboBox* combo, const CRookUser* user, int groupId, int kindBits);

}  // namespace setting_dialogs
