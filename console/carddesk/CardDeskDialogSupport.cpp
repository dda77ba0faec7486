/*
 * Keeps one shared factory for card readers, plus small helpers for message boxes and numeric
 * fields. MakeCardReader uses the stored factory and falls back to a plain CICCard while none is
 * set, so a new factory affects only readers made afterwards.
 */
#include "console/carddesk/CardDeskDialogSupport.h"

#include "COMMON/trace/Trace.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameHost.h"
#include "console/users/UsersText.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>

using namespace card_desk_dialogs;

namespace card_desk_dialogs {

CardReaderFactory& Factory() {
  static CardReaderFactory factory;
  return factory;
}

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// Empty or non-numeric text gives 0; "12a" gives 12.
int IntOf(CWnd* dlg, int id) {
  return std::atoi(dlg->GetDlgItemText(id).c_str());
}

}  // namespace card_desk_dialogs

void SetCardReaderFactory(CardReaderFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<CICCard> MakeCardReader() {
  if (Factory())
    return Factory()();
  return std::make_unique<CICCard>();
}
