#include "console/framework/RookManagerDoc.h"

#include "console/core/CommandRules.h"
#include "console/core/FrameHost.h"
#include "console/core/NodeKinds.h"
#include "console/framework/CommandMenus.h"
#include "console/framework/RookManListView.h"
#include "console/res/FrameResources.h"

#include <algorithm>
#include <cstring>

CRookManagerDoc::CRookManagerDoc() = default;
CRookManagerDoc::~CRookManagerDoc() = default;

BOOL CRookManagerDoc::OnNewDocument() {
  return CDocument::OnNewDocument();
}

void CRookManagerDoc::SetCurrentNode(const TREENODEREC* pNode) {
  if (pNode)
    std::memcpy(&m_node, pNode, sizeof(TREENODEREC));
}

BCMenu* CRookManagerDoc::GetContextMenu() {
  const CCommandTable* table = GetFrameHost()->GetCommandTable();
  const unsigned revision = table ? table->Revision() : 0;
  if (m_pContextMenu && table == m_builtFrom && revision == m_builtRevision)
    return m_pContextMenu.get();
  RegisterFrameResources();
  m_popupRows = ContextPopupRows(table);
  AfxRegisterMenu(IDR_CONTEXT_MENU, ContextMenuTemplate(ContextPopupItems(m_popupRows)));
  auto menu = std::make_unique<BCMenu>();
  if (!menu->LoadMenu(IDR_CONTEXT_MENU))
    return nullptr;
  if (!m_contextImages.IsCreated()) {
    m_contextImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 10, 10);
    for (UINT icon : {140u, 141u, 232u, 261u, 269u, 271u, 268u, 344u, 346u, 331u})
      m_contextImages.Add(AfxLoadIcon(icon));
  }
  menu->SetMenuImages(&m_contextImages, {{32801, 0},
                                         {32852, 1},
                                         {32901, 4},
                                         {33023, 9},
                                         {32971, 5},
                                         {32937, 6},
                                         {32976, 7},
                                         {35015, 8},
                                         {35206, 8},
                                         {35014, 8},
                                         {35013, 8},
                                         {35017, 8},
                                         {35019, 8}});
  m_pContextMenu = std::move(menu);
  m_builtFrom = table;
  m_builtRevision = revision;
  return m_pContextMenu.get();
}

const std::vector<const CommandRow*>& CRookManagerDoc::GetPopupRows(int popup) {
  static const std::vector<const CommandRow*> none;
  GetContextMenu();
  if (popup < 0 || popup >= static_cast<int>(m_popupRows.size()))
    return none;
  return m_popupRows[static_cast<size_t>(popup)];
}

void CRookManagerDoc::NotePopupShown(int popup, BOOL fromList) {
  m_shownPopup = popup;
  m_shownFromList = fromList;
}

void CRookManagerDoc::TrackPopup(CMenu& shown, int popup, BOOL fromList, int x, int y, CWnd* owner) {
  NotePopupShown(popup, fromList);
  const UINT chosen = static_cast<UINT>(shown.TrackPopupMenu(TPM_LEFTBUTTON | TPM_RETURNCMD, x, y, owner));
  if (!chosen) {
    NotePopupShown(-1, FALSE);
    return;
  }
  owner->PostMessage(WM_COMMAND, chosen, 0);
}

int CRookManagerDoc::SelectedListRows() const {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    if (auto* list = dynamic_cast<CRookManListView*>(GetNextView(pos)); list && list->GetSafeHwnd())
      return static_cast<int>(list->GetListCtrl().GetSelectedCount());
  }
  return 0;
}

CommandContext CRookManagerDoc::CommandContextFor(const CommandRow* row) const {
  CommandContext ctx;
  ctx.node = GetFrameHost()->IsLoggedIn() ? &m_node : nullptr;
  // The popup counts when the row is one of its items; a command of the main
  // menu or the toolbar has none.
  if (row && m_shownPopup >= 0 &&
      std::find(row->popups.begin(), row->popups.end(), m_shownPopup) != row->popups.end()) {
    ctx.popup = m_shownPopup;
    ctx.fromList = m_shownFromList != FALSE;
  }
  ctx.selectedRows = ctx.popup >= 0 && !ctx.fromList ? 0 : SelectedListRows();
  return ctx;
}

BOOL CRookManagerDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI)
    return FALSE;
  CFrameHost* host = GetFrameHost();
  const CCommandTable* table = host->GetCommandTable();
  const CommandRow* row = table ? table->Find(nID) : nullptr;
  if (nCode == CN_UPDATE_COMMAND_UI) {
    if (!row || !pExtra)
      return FALSE;
    const bool on = host->IsLoggedIn() && CCommandTable::Enabled(*row, CommandContextFor(row), HostRightQuery());
    static_cast<CCmdUI*>(pExtra)->Enable(on ? TRUE : FALSE);
    return TRUE;
  }
  if (pHandlerInfo) {
    BOOL ignored = FALSE;
    return row || FindCommandOwner(nID, nullptr, &ignored) ? TRUE : FALSE;
  }
  if (!host->IsLoggedIn() && (row || FindCommandOwner(nID, nullptr, nullptr))) {
    // Logged off, no area command runs (an accelerator pressed before the logon).
    return TRUE;
  }
  const CommandContext ctx = CommandContextFor(row);
  m_shownPopup = -1;
  m_shownFromList = FALSE;
  return DispatchCommand(table, nID, ctx);
}
