/*
 * Commands, update requests and notifications are resolved by walking a chain of static entry
 * tables, from the most derived class down to the root. OnCmdMsg runs the matching handler or only
 * reports that one exists, while FindMessageEntry hands the entry back for its caller to run.
 * CCmdUI::DoUpdate sends itself through OnCmdMsg to collect state, and may go through a second
 * time to probe for a command handler.
 */
#include "platform/afx/CCmdTarget.h"

// Ends every chain: the null base pointer stops the outer walk, and the lone default entry has
// kind End, which stops the inner one.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {AFX_MSGMAP_ENTRY{}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  using Kind = AFX_MSGMAP_ENTRY::Kind;
  const UINT code = static_cast<UINT>(nCode);
  const bool notify = HIWORD(code) == WM_NOTIFY && nCode != CN_UPDATE_COMMAND_UI;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->kind != Kind::End; ++e) {
      if (nID < e->idFirst || nID > e->idLast)
        continue;
      bool match = false;
      switch (e->kind) {
        case Kind::Command:
        case Kind::CommandEx:
          match = !notify && e->code == code;
          break;
        case Kind::UpdateUI:
          match = nCode == CN_UPDATE_COMMAND_UI;
          break;
        case Kind::Notify:
          // Both sides hold only the low 16 bits, so a negative code still matches: -2 is 0xFFFE
          // in the entry and in LOWORD.
          match = notify && e->code == LOWORD(code);
          break;
        default:
          break;
      }
      if (!match)
        continue;
      // A probe returns before any handler runs, so a CommandEx entry counts even if its handler
      // would decline the command.
      if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
      }
      if (e->kind == Kind::UpdateUI) {
        auto* ui = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call, so that only a ContinueRouting made by this handler counts.
        if (ui)
          ui->m_bContinueRouting = FALSE;
        e->fn(this, nID, reinterpret_cast<LPARAM>(pExtra));
        // A handler that asks for more routing lets the next target decide.
        if (ui && ui->m_bContinueRouting)
          return FALSE;
        return TRUE;
      }
      LRESULT handled = e->fn(this, nID, reinterpret_cast<LPARAM>(pExtra));
      // Zero means the handler declined: the search goes on with later entries, then the base
      // maps.
      if (e->kind == Kind::CommandEx && !handled)
        continue;
      return TRUE;
    }
  }
  return FALSE;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, bool thread) const {
  using Kind = AFX_MSGMAP_ENTRY::Kind;
  const Kind want = thread ? Kind::ThreadMessage : Kind::Message;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->kind != Kind::End; ++e) {
      if (e->kind == want && e->message == message)
        return e;
    }
  }
  return nullptr;
}

void CCmdUI::Enable(BOOL bOn) {
  m_bEnabled = bOn ? TRUE : FALSE;
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  m_nCheck = nCheck;
}

void CCmdUI::SetText(const char* text) {
  m_strText = text ? text : "";
  m_bTextChanged = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  if (!pTarget)
    return FALSE;
  m_bEnableChanged = FALSE;
  BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // A handler may call Enable and then ContinueRouting, which leaves handled FALSE;
  // m_bEnableChanged keeps its choice from being overwritten here.
  if (!handled && bDisableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}
