#include "console/admin/SysParamDialogSupport.h"

namespace sys_param_dialogs {

void SetUpHelpLink(CHyperLink& link, int id, CWnd* dialog) {
  link.SubclassDlgItem(id, dialog);
  link.SetColours(0x800000, 0x800000, 0xFF0000);
}

void OpenHelp(HelpPage page, CWnd* owner) {
  GetFrameHost()->ShowHelpPage(page, owner);
}

}  // namespace sys_param_dialogs
