#pragma once
// Helpers shared by the class and class-group dialogs.

#include "COMMON/KelError.h"
#include "console/users/RookUser.h"
#include "console/users/UsersRecords.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"

#include <string>

class CRookUser;

namespace class_dialogs {

void Say(CWnd* wnd, const std::string& text);

// The manager's message for a refused creation.
std::string CreateFailure(const USERCLASS& rec, DWORD status);

}  // namespace class_dialogs
