#pragma once
// Helpers shared by the fee-class and machine-time-kind dialogs.

#include "COMMON/KelError.h"
#include "console/users/AccountDialogs.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/UsersRecords.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"

#include <cstring>
#include <string>
#include <vector>

class CFeeManager;
class CKindManager;

namespace fee_dialogs {

void Say(const std::string& text);

// A whole number from an edit within [lo, hi]; FALSE otherwise.
bool ReadInt(const CWnd& dlg, int id, long long lo, long long hi, long long* value);

}  // namespace fee_dialogs
