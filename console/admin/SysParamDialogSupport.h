#pragma once
// Helpers shared by the system menu's dialogs: the help links of the options
// dialogs and the help pages they open.

#include "console/core/FrameHost.h"
#include "platform/afx/Afx.h"
#include "platform/kits/CHyperLink.h"

namespace sys_param_dialogs {

// The help links of the options dialogs: their colours, normal and visited
// 0x800000, hovered 0xFF0000.
void SetUpHelpLink(CHyperLink& link, int id, CWnd* dialog);
void OpenHelp(HelpPage page, CWnd* owner);

}  // namespace sys_param_dialogs
