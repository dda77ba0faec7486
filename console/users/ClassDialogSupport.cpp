#include "console/users/ClassDialogSupport.h"

#include "COMMON/KelError.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

namespace class_dialogs {

void Say(CWnd* wnd, const std::string& text) {
  wnd->MessageBox(text, "", MB_OK | MB_ICONINFORMATION);
}

// The manager's message for a refused creation.
std::string CreateFailure(const USERCLASS& rec, DWORD status) {
  const std::string text = GetErrorText(static_cast<LONG>(status));
  return rec.type == USERCLASS_GROUP ? "该班级组" + text : "创建班级" + GbkFieldToUtf8(rec.name) + text;
}

}  // namespace class_dialogs
