#include "console/control/EditorTexts.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogHelpers.h"
#include "console/control/ControlDialogs.h"
#include "console/control/FormatDisk.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

using namespace control_dialogs;

void CEditorTexts::Show(CWnd* dlg, int id, const KelField& field) {
  const char* raw = field.Text();
  Show(dlg, id, raw ? GbkToUtf8(raw) : std::string());
}

void CEditorTexts::Show(CWnd* dlg, int id, const std::string& utf8) {
  dlg->SetDlgItemText(id, utf8);
  m_texts[id] = {utf8, dlg->GetDlgItemText(id)};
}

std::string CEditorTexts::Take(CWnd* dlg, int id) const {
  const std::string now = dlg->GetDlgItemText(id);
  const auto it = m_texts.find(id);
  if (it != m_texts.end() && it->second.shown == now)
    return it->second.original;
  auto* edit = static_cast<CEdit*>(dlg->GetDlgItem(id));
  const UINT limit = edit ? edit->GetLimitText() : 0;
  return limit > 0 ? CutToGbkLength(now, limit) : now;
}
